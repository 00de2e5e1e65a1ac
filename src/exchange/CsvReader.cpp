#include "exchange/CsvReader.h"

#include "common/Cp1252.h"

#include <QStringDecoder>

namespace CsvReader {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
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
        if (rowHasContent || row.size() > 1)
            contents.rows.append(row);
        row.clear();
        rowHasContent = false;
    };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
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
    if (rowHasContent || !field.isEmpty())
        endRow();
    return contents;
}

Contents read(const QByteArray &bytes)
{
    return parse(decode(bytes));
}

} // namespace CsvReader
