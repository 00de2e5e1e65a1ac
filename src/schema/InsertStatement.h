#pragma once

#include <QString>
#include <QStringList>

// "insert into <table> (<fields>) values (?,?,...)": the statement that adds
// one row whose values are bound in the order of the fields. Table and field
// names come only from the program's own lists.
QString InsertStatement(const QString &table, const QStringList &fields);
