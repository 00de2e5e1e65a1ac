#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The rows of a closed file's tables, read past the engine, to compare a file
// with another one value by value.
namespace TableRows {

// A table's rows by key, each all its columns: the kind of each value with
// the value itself (an integer or a real by its bits, a text or blob by its
// bytes), so that two rows compare equal only when every value is the same.
using Rows = QHash<qint64, QByteArray>;

// Every row of each of `tables` in the file; a table the file lacks has none.
QHash<QString, Rows> of(const QString &path, const QStringList &tables);

// Calls `each` with every row of each of `tables` in the file, as of() gives
// them; the row's bytes are valid only during the call.
using EachRow = std::function<void(const QString &table, qint64 key, const QByteArray &row)>;
void forEach(const QString &path, const QStringList &tables, const EachRow &each);

} // namespace TableRows
