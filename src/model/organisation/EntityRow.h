#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class Database;

// The row operations every entity kind shares: each writes through to the open
// file at once, binds every value, and raises the numbered errors the windows
// show (4001 insert, 4002 delete, 4003 edit). Table and column names come only
// from the entity classes.
namespace EntityRow {

// Column and value pairs of an INSERT or UPDATE, in statement order.
using Assignments = std::vector<std::pair<QString, QVariant>>;

// A date as the engine stores it; an invalid date is Null.
QVariant dateValue(const QDate &date);

// The open file; raises when no file is open.
Database &database();

// Inserts a row and returns its new key. No row written raises 4001 "Could not
// insert <name> into the database." with the source "<collection>Col.Add".
int insert(const QString &table, const Assignments &values, const QString &collection,
           const QString &name);
// Inserts rows of the same columns into a table, many to a statement. Its
// statement texts are built once, for inserts that run again and again.
class RowsInsert
{
public:
    RowsInsert(QString table, const QStringList &columns);

    // Writes the rows (values holds them one after another) and returns their
    // new keys in row order. A statement that writes fewer rows than it was
    // given raises 4001 as insert does, naming `name`, with the source
    // "<table>Col.Add".
    QList<int> run(const QVariantList &values, const QString &name) const;

private:
    // The statement for that many rows.
    const QString &statement(qsizetype rows) const;

    QString m_head;  // up to VALUES
    QString m_marks; // one row's
    qsizetype m_width;
    QString m_table;
    mutable QHash<qsizetype, QString> m_statements; // by rows
};

// Deletes the row of a member. No row deleted raises 4002 "Could not delete
// <key> from the database." with the source "<collection>Col.Remove".
void remove(Database &db, const QString &table, const QString &idColumn, int id,
            const QString &collection, const QString &key);

// Updates the row of a member. A missing row raises 4003 "<idColumn> <id> could
// not be located.", an update that changes no row 4003 "Database could not be
// updated.", both with the given source. An empty list of changes is refused
// with 4003 as well, before anything is written.
void update(const QString &table, const QString &idColumn, int id, const Assignments &changes,
            const QString &source);

// Raised by Item and Remove for a key that no member has (5), and by Item for a
// position outside 1 to Count (9).
[[noreturn]] void raiseMissingKey(const QString &collection, const QString &key);
[[noreturn]] void raiseMissingPosition(const QString &collection);
// Raised when a member is filed under a key the collection already holds.
[[noreturn]] void raiseDuplicateKey(const QString &collection, const QString &key);

} // namespace EntityRow
