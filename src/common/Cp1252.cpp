/*
 * Converts between code page bytes and UTF-16 units, one to one. Only bytes 0x80 to 0x9F need the
 * table, read by index one way and searched the other; all other bytes equal their character's
 * number.
 */
#include "common/Cp1252.h"

#include <algorithm>
#include <array>

namespace {

// Characters of bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

namespace Cp1252 {

QChar toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(HighControls[byte - 0x80]);
    return QChar(byte);
}

std::optional<unsigned char> fromUnicode(QChar character)
{
    const char16_t code = character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    // The euro sign 0x20AC is entry 0 and gives 0x80. A control character such as 0x0080, which is
    // not in the table, gives nothing.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

QString decode(QByteArrayView bytes)
{
    // Outside 0x80 to 0x9F the code page is Latin-1, which converts in bulk.
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char byte) { return uchar(byte) >= 0x80 && uchar(byte) <= 0x9F; }))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += toUnicode(static_cast<unsigned char>(byte));
    return text;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Goes by UTF-16 units, so a character outside the basic plane, stored as two surrogates,
    // becomes two question marks.
    for (const QChar c : text)
        bytes += char(fromUnicode(c).value_or('?'));
    return bytes;
}

std::optional<QByteArray> encodeExactly(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<unsigned char> byte = fromUnicode(c);
        // One character without a byte discards the whole result, so the caller never gets a
        // partial text.
        if (!byte)
            return std::nullopt;
        bytes += char(*byte);
    }
    return bytes;
}

} // namespace Cp1252
