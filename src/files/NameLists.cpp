/*
 * Reads sample names from text files into the program-wide lists. load() opens each file and hands
 * it to read(), which splits it line by line through fieldsOf() and keeps the non-empty fields up
 * to the limit.
 */
#include "files/NameLists.h"

#include "common/GlobalState.h"

#include <QFile>
#include <QTextStream>

namespace NameLists {

namespace {

// The comma-separated fields of one line, each trimmed, quotes removed.
QStringList fieldsOf(const QString &line)
{
    // For the line "Smith, Jr", Lee with its quotes, the closing quote is at 10, so the comma
    // search starts at 11 and the fields are Smith, Jr and Lee. Without a closing quote the rest
    // of the line is one field.
    QStringList fields;
    qsizetype at = 0;
    while (at <= line.size()) {
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        const bool quoted = at < line.size() && line.at(at) == u'"';
        const qsizetype close = quoted ? line.indexOf(u'"', at + 1) : -1;
        const qsizetype end = quoted ? (close < 0 ? line.size() : close + 1) : at;
        const qsizetype comma = line.indexOf(u',', end);
        if (quoted)
            fields.append(line.mid(at + 1, (close < 0 ? line.size() : close) - at - 1));
        else
            fields.append(line.mid(at, (comma < 0 ? line.size() : comma) - at).trimmed());
        // With no comma left, the position goes past the line's size and ends the loop.
        at = comma < 0 ? line.size() + 1 : comma + 1;
    }
    return fields;
}

// Replaces the list by the file's names when the file can be opened.
void loadInto(QStringList &list, const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        list = read(file);
}

} // namespace

QStringList read(QIODevice &device)
{
    QStringList names;
    QTextStream in(&device);
    QString line;
    while (in.readLineInto(&line)) {
        for (const QString &name : fieldsOf(line)) {
            if (!name.isEmpty() && names.size() < MaxNames)
                names.append(name);
        }
    }
    return names;
}

void load(const QString &lastNamesPath, const QString &firstNamesPath)
{
    loadInto(Global().LastNames, lastNamesPath);
    loadInto(Global().FirstNames, firstNamesPath);
}

} // namespace NameLists
