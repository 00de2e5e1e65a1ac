#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A read-only snapshot of the rows a query returned. Values are read by column
// name (without regard to case); a Null column reads as Variant::null().
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList columns, QList<QVariantList> rows);

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_pos < 0; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void moveNext() { ++m_pos; }

    const QStringList &columns() const { return m_columns; }
    bool hasColumn(const QString &name) const;
    // The current row's value of a column; raises error 3265 for an unknown column
    // and when there is no current row.
    QVariant value(const QString &column) const;
    QVariant value(int columnIndex) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // lower-cased name -> column
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
};
