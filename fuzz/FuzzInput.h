#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: the fuzzer's bytes as a parser's input, and a
// stop that the fuzzer records as a finding when a promise of a parser fails.
namespace FuzzInput {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// UTF-8, so that every character can be reached; invalid sequences become
// replacement characters, as a text read from a file would.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken promise: the message on standard error, then abort(), which the
// fuzzer saves as a crash with its input.
[[noreturn]] inline void broken(const char *what, const QString &input)
{
    std::fprintf(stderr, "%s\ninput: %s\n", what, input.toUtf8().constData());
    std::abort();
}

} // namespace FuzzInput
