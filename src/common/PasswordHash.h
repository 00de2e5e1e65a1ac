#pragma once

#include <QString>

// Passwords are kept only as Argon2id hashes (libsodium's encoded form, which
// carries its own salt and cost) and checked in constant time.
namespace PasswordHash {

// The most characters an encoded hash takes; the column that keeps a user's
// password is this wide.
inline constexpr int MaxLength = 127;

QString hash(const QString &password);
bool verify(const QString &encodedHash, const QString &password);
// As verify, for the database password only, which the program itself holds:
// a check that passed is remembered for the rest of the run, so opening the
// same file again does not pay for Argon2id again.
bool verifyDatabasePassword(const QString &encodedHash, const QString &password);
// True when the text is an encoded Argon2id hash rather than a clear password.
bool isHash(const QString &text);
// True when the text is an encoded hash in the very form the program writes
// (costs, salt and hash all there, of their lengths and alphabet): a stored
// hash some of whose bytes were damaged on disk is, almost always, not.
bool isIntactHash(const QString &text);

} // namespace PasswordHash
