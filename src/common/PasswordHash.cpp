#include "common/PasswordHash.h"

#include "common/NumberedError.h"

#include <QByteArray>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <sodium.h>

static_assert(PasswordHash::MaxLength == crypto_pwhash_STRBYTES - 1);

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

// Checks of the database password that succeeded, remembered for the life of
// the process as a digest of hash and password under a key of the process's
// own, so that opening one file several times (the conversion check, then the
// open) costs the Argon2id work once. The program holds that password in its
// settings anyway; what users type is never remembered. A failed check is
// never remembered either: every wrong guess pays.
class PassedChecks
{
public:
    PassedChecks() { randombytes_buf(m_key, sizeof m_key); }
    ~PassedChecks() { sodium_memzero(m_key, sizeof m_key); }

    bool contains(const QByteArray &stored, const QByteArray &secret)
    {
        const QByteArray d = digest(stored, secret);
        const QMutexLocker lock(&m_mutex);
        return m_digests.contains(d);
    }
    void insert(const QByteArray &stored, const QByteArray &secret)
    {
        const QByteArray d = digest(stored, secret);
        const QMutexLocker lock(&m_mutex);
        m_digests.insert(d);
    }

private:
    QByteArray digest(const QByteArray &stored, const QByteArray &secret) const
    {
        crypto_generichash_state state;
        crypto_generichash_init(&state, m_key, sizeof m_key, crypto_generichash_BYTES);
        // The stored hash never holds a zero byte, so the pair reads one way.
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(stored.data()),
                                  quint64(stored.size()) + 1);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(secret.data()),
                                  quint64(secret.size()));
        QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
        crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(out.data()),
                                 size_t(out.size()));
        return out;
    }

    unsigned char m_key[crypto_generichash_KEYBYTES];
    QMutex m_mutex;
    QSet<QByteArray> m_digests;
};

PassedChecks &passedChecks()
{
    static PassedChecks checks;
    return checks;
}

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

namespace {

// The Argon2id check; a passed check is remembered when asked to.
bool check(const QString &encodedHash, const QString &password, bool remember)
{
    if (!PasswordHash::isHash(encodedHash))
        return false;
    ensureSodium();
    SecretBytes secret(password);
    const QByteArray stored = encodedHash.toLatin1();
    if (remember && passedChecks().contains(stored, secret.bytes))
        return true;
    if (crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(),
                                 quint64(secret.bytes.size())) != 0)
        return false;
    if (remember)
        passedChecks().insert(stored, secret.bytes);
    return true;
}

} // namespace

bool PasswordHash::verify(const QString &encodedHash, const QString &password)
{
    return check(encodedHash, password, false);
}

bool PasswordHash::verifyDatabasePassword(const QString &encodedHash, const QString &password)
{
    return check(encodedHash, password, true);
}

bool PasswordHash::isHash(const QString &text)
{
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() <= MaxLength;
}

bool PasswordHash::isIntactHash(const QString &text)
{
    // A salt of 16 bytes and a hash of 32, in Base64 without padding.
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=[1-9][0-9]{0,9},t=[1-9][0-9]{0,9},p=[1-9][0-9]{0,9}"
                       "\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}$"));
    return isHash(text) && form.match(text).hasMatch();
}
