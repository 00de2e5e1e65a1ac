/*
 * Keeps the master password as a hash in the settings file and checks typed text against it.
 * Setting and matching both turn the text to lower case before hashing or verifying, and must go
 * on doing so alike.
 */
#include "users/MasterPassword.h"

#include "common/PasswordHash.h"
#include "files/SettingsFile.h"

namespace {

const QString Key = QStringLiteral("MasterPasswordHash");

// The stored hash, or nothing when none (or no hash) is stored.
QString storedHash()
{
    QString stored;
    // A missing setting and text that is not a hash are treated alike, as no password set.
    if (!SettingsFile::read(Key, stored) || !PasswordHash::isHash(stored))
        return {};
    return stored;
}

} // namespace

bool MasterPassword::matches(const QString &typed)
{
    const QString stored = storedHash();
    // The empty case is ruled out first, so without a stored hash no text matches.
    return !stored.isEmpty() && PasswordHash::verify(stored, typed.toLower());
}

bool MasterPassword::isSet()
{
    return !storedHash().isEmpty();
}

QString MasterPassword::refusal(const QString &password, const QString &again)
{
    if (password.isEmpty())
        return QStringLiteral("The master password cannot be empty.");
    if (password != again)
        return QStringLiteral("The two entries of the master password do not match.");
    return {};
}

bool MasterPassword::set(const QString &password)
{
    return SettingsFile::write(Key, PasswordHash::hash(password.toLower()));
}
