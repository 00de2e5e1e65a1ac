/*
 * Turns the bytes of a comma-separated file into rows of fields in two steps: the bytes become
 * text, then one scan over the characters splits it. The scan carries the field and the row being
 * built, and a flag that tells a blank line from one with content. An error clears the rows, so
 * rows and a message do not come together.
 */
#include "exchange/CsvReader.h"

#include "common/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace CsvReader {

namespace {

const QString SemicolonsMessage = QStringLiteral(
    "Its columns are separated by semicolons, not commas, as spreadsheets save CSV files "
    "under regional settings whose decimal sign is a comma.\r\n\r\nSave the file again "
    "with commas between its columns: in LibreOffice Calc, choose Save As, the file type "
    "\"Text CSV (.csv)\" with \"Edit filter settings\", and \",\" as the field delimiter; "
    "Excel separates the columns with the list separator of the computer's regional "
    "settings.");

} // namespace

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a sequence cut off at the end of the bytes an error too, so such a file also
    // takes the code page path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    return Cp1252::decode(bytes);
}

Contents parse(const QString &text)
{
    Contents contents;
    QStringList row;
    QString field;
    bool rowHasContent = false;
    int line = 1;
    const qsizetype size = text.size();
    const auto endRow = [&] {
        row.append(field);
        field.clear();
        // A blank line has one empty field and no content, and is dropped. A line holding just a
        // pair of quotes has content and gives a row of one empty field.
        if (rowHasContent || row.size() > 1)
            contents.rows.append(row);
        row.clear();
        rowHasContent = false;
    };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        // A quote after other characters of a field is an ordinary character: 6" stays as typed.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            const int startLine = line;
            bool closed = false;
            for (++i; i < size; ++i) {
                const QChar q = text.at(i);
                if (q == QLatin1Char('"')) {
                    if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                        field += q;
                        ++i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                if (q == QLatin1Char('\n'))
                    ++line;
                field += q;
            }
            if (!closed) {
                contents.error = QStringLiteral("Line %1: a field in double quotes is not closed.")
                                     .arg(startLine);
                contents.errorLine = startLine;
                contents.rows.clear();
                return contents;
            }
            // Characters after the closing quote go on in the same field, up to the next comma:
            // "ab"c gives abc.
            rowHasContent = true;
            continue;
        }
        if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            rowHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRow();
        } else {
            field += c;
            rowHasContent = true;
        }
        ++i;
    }
    // The last line may lack a line break and is ended here; after a final line break nothing is
    // pending.
    if (rowHasContent || !field.isEmpty())
        endRow();
    // What a spreadsheet saves under settings whose decimal sign is a comma:
    // more semicolons on every line than the commas that split it (the
    // decimal commas of its numbers).
    const auto bySemicolons = [](const QStringList &r) {
        // A row of n fields was split by n - 1 commas, so n semicolons outnumber them:
        // Lee;1,5;Ann;12 makes two fields with three semicolons.
        qsizetype semicolons = 0;
        for (const QString &f : r)
            semicolons += f.count(u';');
        return semicolons >= r.size();
    };
    // all_of is true for no rows at all, so without the first test an empty file would be refused
    // for its semicolons.
    if (!contents.rows.isEmpty() &&
        std::all_of(contents.rows.cbegin(), contents.rows.cend(), bySemicolons)) {
        contents.error = SemicolonsMessage;
        contents.errorLine = 1;
        contents.rows.clear();
    }
    return contents;
}

Contents read(const QByteArray &bytes)
{
    return parse(decode(bytes));
}

} // namespace CsvReader
