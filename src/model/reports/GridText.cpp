/*
 * Converts cell text to and from the escaped form used inside the stored grid's elements;
 * unescaping reverses escaping exactly.
 */
#include "model/reports/GridText.h"

QString EscapeGridText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'<')
            escaped += u"&lt;";
        else if (c == u'>')
            escaped += u"&gt;";
        else if (c == u'&')
            escaped += u"&amp;";
        else
            escaped += c;
    }
    return escaped;
}

// One pass from left to right, never rereading its output: "&amp;lt;" becomes "&lt;" and not "<".
// An ampersand that starts none of the three sequences stays as it is.
QString UnescapeGridText(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        const QStringView rest = view.mid(i);
        if (rest.startsWith(u"&lt;")) {
            plain += u'<';
            i += 4;
        } else if (rest.startsWith(u"&gt;")) {
            plain += u'>';
            i += 4;
        } else if (rest.startsWith(u"&amp;")) {
            plain += u'&';
            i += 5;
        } else {
            plain += view.at(i);
            ++i;
        }
    }
    return plain;
}
