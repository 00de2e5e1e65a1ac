#include "common/PasswordHash.h"

#include "common/NumberedError.h"

#include <sodium.h>

namespace {

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw NumberedError(7, QStringLiteral("PasswordHash"),
                            QStringLiteral("The password library could not be started."));
}

// Wipes a byte copy of a password when it goes out of scope.
struct SecretBytes
{
    QByteArray bytes;
    explicit SecretBytes(const QString &text) : bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
};

} // namespace

QString PasswordHash::hash(const QString &password)
{
    ensureSodium();
    SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.bytes.constData(), quint64(secret.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw NumberedError(7, QStringLiteral("PasswordHash"),
                            QStringLiteral("Out of memory while protecting a password."));
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &encodedHash, const QString &password)
{
    if (!isHash(encodedHash))
        return false;
    ensureSodium();
    SecretBytes secret(password);
    const QByteArray stored = encodedHash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(),
                                    quint64(secret.bytes.size())) == 0;
}

bool PasswordHash::isHash(const QString &text)
{
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() < crypto_pwhash_STRBYTES;
}
