#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// A file's bytes for before-and-after comparisons, and files written whole.
namespace FileBytes {

// The bytes of a file; empty when it cannot be read.
inline QByteArray of(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A SHA-256 digest of a file's bytes, in hex.
inline QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(of(path), QCryptographicHash::Sha256).toHex();
}

// Writes the bytes as the whole file; false when it could not.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace FileBytes
