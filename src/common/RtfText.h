#pragma once

#include <QString>
#include <QStringView>

// Plain text inside rich text (RTF), as our writer stores it and tag values
// are put into it.

// "\", "{" and "}" escaped; line breaks (CR LF, CR, LF, the line separator)
// as \line, tabs as \tab, a no-break space as \~ and a non-breaking hyphen as
// \_; other control characters left out; characters beyond ASCII as \'hh of
// code page 1252, or \uN? where the code page lacks them.
QString EscapeRtfText(QStringView text);

// The characters a stretch of RTF stands for, such as a tag body: the escapes
// above undone (\line and \par as LF, \tab as a tab, \uN with its one
// fallback character as the character); group braces, raw line breaks and
// every other control word left out.
QString UnescapeRtfText(QStringView rtf);

// The lexing pieces the RTF reader shares.
namespace RtfText {
// "a" to "z" and "A" to "Z": the letters of control words.
bool isAsciiLetter(QChar c);
// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
int hexValue(QChar c);
} // namespace RtfText
