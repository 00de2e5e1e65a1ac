#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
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

// The row a new row belongs under: its table, key column and key.
struct Parent
{
    QString table;
    QString idColumn;
    int id = 0;
    QString name; // as the user knows it, for the words of a refusal
};

// Inserts a row and returns its new key. No row written raises 4001 "Could not
// insert <name> into the database." with the source "<collection>Col.Add".
// With a parent, the row is written only while the parent's row is there (in
// the same statement, so another program cannot take it away in between);
// else 4001 "<idColumn> <id> could not be located." and nothing is written,
// told in the user's words as requireRow() tells it.
// A parent key of 0 (that of the preconfigured templates) is not looked for.
int insert(const QString &table, const Assignments &values, const QString &collection,
           const QString &name, const std::optional<Parent> &parent = std::nullopt);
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

// Adds the column to an edit's changes when the value given differs from the
// one the model holds. An edit thus writes only what its user changed, and
// never puts back a value another program stored meanwhile.
void addChanged(Assignments &changes, const QString &column, const QVariant &given,
                const QVariant &held);
// A flag column, the value an edit gives (if any) and the one the model holds.
struct Flag
{
    const char *column;
    const std::optional<bool> &given;
    bool held;
};
// addChanged() for each flag given.
template <std::size_t N> void addChanged(Assignments &changes, const Flag (&flags)[N])
{
    for (const Flag &flag : flags)
        if (flag.given)
            addChanged(changes, QLatin1StringView(flag.column), *flag.given, flag.held);
}
// The columns of `given` whose values differ from those of `held` (the same
// columns in the same order).
Assignments changed(const Assignments &given, const Assignments &held);

// Raises `number` "<idColumn> <id> could not be located." with the source
// when the row is not in the file (another program may have deleted it),
// told as "The team Freshman no longer exists: another computer deleted it."
// (the kind of row its table holds, and `name` where one is given).
void requireRow(const QString &table, const QString &idColumn, int id, int number,
                const QString &source, const QString &name = {});

// Updates the row of a member. A missing row raises 4003 "<idColumn> <id> could
// not be located." (told as requireRow() tells it, with `name`), an update
// that changes no row 4003 "Database could not be updated.", both with the
// given source. An empty list of changes writes nothing once the row is found.
void update(const QString &table, const QString &idColumn, int id, const Assignments &changes,
            const QString &source, const QString &name = {});

// Raised by Item and Remove for a key that no member has (5), and by Item for a
// position outside 1 to Count (9).
[[noreturn]] void raiseMissingKey(const QString &collection, const QString &key);
[[noreturn]] void raiseMissingPosition(const QString &collection);
// Raised when a member is filed under a key the collection already holds.
[[noreturn]] void raiseDuplicateKey(const QString &collection, const QString &key);

} // namespace EntityRow
