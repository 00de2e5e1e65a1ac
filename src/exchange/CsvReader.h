#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as spreadsheets save it: fields split at commas; a
// field in double quotes may hold commas, line breaks and doubled double
// quotes; lines end with CR LF, LF or CR. Empty lines are left out. A file
// whose every line holds more semicolons than fields is refused with a
// message that says how to save it with commas. Pure functions over the
// file's bytes.
namespace CsvReader {

struct Contents
{
    QList<QStringList> rows;
    QString error; // empty when the text could be read
    int errorLine = 0;
};

// The file's text: UTF-8 (with or without its byte order mark) when the bytes
// are valid UTF-8, else code page 1252.
QString decode(const QByteArray &bytes);

Contents parse(const QString &text);
// decode, then parse.
Contents read(const QByteArray &bytes);

} // namespace CsvReader
