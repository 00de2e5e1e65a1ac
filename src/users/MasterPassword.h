#pragma once

#include <QString>

// The installation's master password, which opens the file maintenance tools
// while nobody is logged in. It is a setting of the workstation (key
// "MasterPasswordHash" of section "Vantrel" in "VL.ini") that holds only the
// Argon2id hash of the password in lower case, so that the typed text matches
// without regard to letter case. Without the setting no text matches. An
// administrator sets it in the Administrative Options.
namespace MasterPassword {

bool matches(const QString &typed);
// Whether a master password has been set on this workstation.
bool isSet();
// Why a new master password typed twice is refused ("" when it is accepted):
// it may not be empty, and both entries must be equal.
QString refusal(const QString &password, const QString &again);
// Stores the hash of a new master password; false when the settings file
// could not be written.
bool set(const QString &password);

} // namespace MasterPassword
