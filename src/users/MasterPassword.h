#pragma once

#include <QString>

// The installation's master password, which opens the file maintenance tools
// while nobody is logged in. It is a setting of the workstation (key
// "MasterPasswordHash" of section "Vantrel" in "VL.ini") that holds only the
// Argon2id hash of the password in lower case, so that the typed text matches
// without regard to letter case. Without the setting no text matches.
namespace MasterPassword {

bool matches(const QString &typed);
// Stores the hash of a new master password; false when the settings file
// could not be written.
bool set(const QString &password);

} // namespace MasterPassword
