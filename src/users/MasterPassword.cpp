#include "users/MasterPassword.h"

#include "common/PasswordHash.h"
#include "files/SettingsFile.h"

namespace {

const QString Key = QStringLiteral("MasterPasswordHash");

} // namespace

bool MasterPassword::matches(const QString &typed)
{
    QString stored;
    if (!SettingsFile::read(Key, stored) || !PasswordHash::isHash(stored))
        return false;
    return PasswordHash::verify(stored, typed.toLower());
}

bool MasterPassword::set(const QString &password)
{
    return SettingsFile::write(Key, PasswordHash::hash(password.toLower()));
}
