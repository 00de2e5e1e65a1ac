#include "common/RtfText.h"

#include "common/Cp1252.h"

#include <algorithm>

namespace RtfText {

// QChar::isLetter would also take accented letters, and one right after a control word would be
// read into its name.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace RtfText

using RtfText::hexValue;
using RtfText::isAsciiLetter;

QString EscapeRtfText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' || c == u'\n' || code == QChar::LineSeparator) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // The space ends the control word; without it a following letter would join the name,
            // as in \linebreak.
            out += u"\\line ";
        } else if (c == u'\t') {
            out += u"\\tab ";
        } else if (code == 0x00A0) {
            out += u"\\~";
        } else if (code == 0x2011) {
            out += u"\\_";
        } else if (code < 0x20 || code == QChar::ObjectReplacementCharacter) {
            continue;
        } else if (code < 0x80) {
            out += c;
        } else if (const auto byte = Cp1252::fromUnicode(c)) {
            out += QStringLiteral("\\'%1").arg(*byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(qint16(code));
        }
    }
    return out;
}

QString UnescapeRtfText(QStringView rtf)
{
    QString out;
    out.reserve(rtf.size());
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = rtf[i];
        if (c == u'{' || c == u'}' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= n)
            break;
        const QChar symbol = rtf[i + 1];
        if (symbol == u'\\' || symbol == u'{' || symbol == u'}') {
            out += symbol;
            i += 2;
        } else if (symbol == u'\'') {
            const int high = i + 2 < n ? hexValue(rtf[i + 2]) : -1;
            const int low = i + 3 < n ? hexValue(rtf[i + 3]) : -1;
            if (high >= 0 && low >= 0)
                out += Cp1252::toUnicode(static_cast<unsigned char>(high * 16 + low));
            // With a bad or cut-off pair only the \' is skipped, and what follows is read as text.
            i += high >= 0 && low >= 0 ? 4 : 2;
        } else if (symbol == u'~') {
            out += QChar(0x00A0);
            i += 2;
        } else if (symbol == u'_') {
            out += QChar(0x2011);
            i += 2;
        } else if (isAsciiLetter(symbol)) {
            qsizetype p = i + 1;
            while (p < n && isAsciiLetter(rtf[p]))
                ++p;
            const QStringView word = rtf.sliced(i + 1, p - i - 1);
            const qsizetype numberStart = p;
            if (p < n && rtf[p] == u'-')
                ++p;
            while (p < n && rtf[p].isDigit())
                ++p;
            const int number = rtf.sliced(numberStart, p - numberStart).toInt();
            // One space belongs to the control word as its end; a second one is text.
            if (p < n && rtf[p] == u' ')
                ++p;
            if (word == u"u") {
                // Negative numbers wrap back: -1279 + 65536 = 64257. The fallback may be one plain
                // character or a \'hh of four; a brace or another control word is not taken for
                // it.
                out += QChar(char16_t(number < 0 ? number + 65536 : number));
                // The fallback character of readers without Unicode.
                if (p + 1 < n && rtf[p] == u'\\' && rtf[p + 1] == u'\'')
                    p = std::min(p + 4, n);
                else if (p < n && rtf[p] != u'\\' && rtf[p] != u'{' && rtf[p] != u'}')
                    ++p;
            } else if (word == u"line" || word == u"par") {
                out += u'\n';
            } else if (word == u"tab") {
                out += u'\t';
            }
            i = p;
        } else {
            i += 2; // another control symbol, such as an optional hyphen
        }
    }
    return out;
}
