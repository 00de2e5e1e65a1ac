/*
 * Collects the objects that a PDF names as ToUnicode maps, finds each one's stream and goes
 * through its mapping sections line by line, overwriting destinations that are a tab. The searches
 * run on a separate text copy, whose offsets are then used to write into the bytes themselves.
 */
#include "platform/PdfToUnicode.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace PdfToUnicode {

namespace {

// Both codes must stay equally long, since one is copied over the other.
const QByteArray Tab = "<0009>";
const QByteArray Space = "<0020>";

bool isTab(const char *code)
{
    return QByteArrayView(code, Tab.size()).compare(Tab, Qt::CaseInsensitive) == 0;
}

// One line of a "bfchar" (source, destination) or "bfrange" (first, last,
// then one destination or an array of them) section.
void mendLine(char *begin, char *end, bool range)
{
    QList<char *> codes;
    bool array = false;
    for (char *p = begin; p < end; ++p) {
        if (*p == '[') {
            array = true;
        } else if (*p == '<') {
            char *close = std::find(p, end, '>');
            // A code that is not closed on its line leaves the whole line as it is.
            if (close == end)
                return;
            codes << p;
            p = close;
        }
    }
    const auto mend = [&](qsizetype i) {
        char *code = codes.at(i);
        if (end - code >= Tab.size() && isTab(code))
            std::copy(Space.cbegin(), Space.cend(), code);
    };
    if (!range) {
        if (codes.size() == 2)
            mend(1);
    } else if (array) {
        // The first two codes are the ends of the source range; destinations start at the third.
        for (qsizetype i = 2; i < codes.size(); ++i)
            mend(i);
    } else if (codes.size() == 3 &&
               QByteArrayView(codes.at(0), codes.at(1) - codes.at(0)).trimmed() ==
                   QByteArrayView(codes.at(1), codes.at(2) - codes.at(1)).trimmed()) {
        // A range of one glyph; a longer run from a tab maps codes after it too.
        mend(2);
    }
}

void mendMap(char *begin, char *end)
{
    bool range = false;
    bool single = false;
    for (char *line = begin; line < end;) {
        char *lineEnd = std::find(line, end, '\n');
        const QByteArrayView text = QByteArrayView(line, lineEnd - line).trimmed();
        // The keyword follows a count, as in "12 beginbfchar", so the end of the line is compared.
        if (text.endsWith("beginbfrange"))
            range = true;
        else if (text.endsWith("beginbfchar"))
            single = true;
        else if (text.startsWith("endbf"))
            range = single = false;
        else if (range || single)
            mendLine(line, lineEnd, range);
        line = lineEnd + 1;
    }
}

} // namespace

void mapSpaceGlyphsToSpace(QByteArray &pdf)
{
    // Latin-1 keeps each byte at its own offset.
    const QString text = QString::fromLatin1(pdf);
    static const QRegularExpression reference(QStringLiteral(R"(/ToUnicode (\d+) 0 R)"));
    QList<QString> objects;
    for (auto it = reference.globalMatch(text); it.hasNext();)
        objects << it.next().captured(1);
    char *data = pdf.data();
    for (const QString &object : std::as_const(objects)) {
        // The anchor at a line start keeps object 12 from being found inside "112 0 obj". The
        // dictionary may hold nothing but a direct length, so a stream with a filter does not
        // match and is left alone.
        const QRegularExpression stream(
            QStringLiteral(R"((?:^|\n)%1 0 obj\s*<<\s*/Length (\d+)\s*>>\s*stream\r?\n)")
                .arg(object));
        const QRegularExpressionMatch match = stream.match(text);
        if (!match.hasMatch())
            continue;
        const qsizetype start = match.capturedEnd();
        const qsizetype length = match.captured(1).toLongLong();
        // A length too large for the conversion comes back as 0 and is skipped, as is one that
        // runs past the end of the data.
        if (length <= 0 || start + length > pdf.size())
            continue;
        mendMap(data + start, data + start + length);
    }
}

} // namespace PdfToUnicode
