/*
 * Builds and runs the SQL that entity collections share for inserting, updating, deleting and
 * looking up rows, and raises their numbered errors. Values travel as bound parameters, while
 * table and column names are pasted into the text, so names must come from code and not from
 * input. Each write checks the number of rows affected and turns a shortfall into an exception.
 * For an edit, changed() or addChanged() first reduces the columns to those that differ, and
 * update() then writes them. No transaction is opened here; a caller that needs several writes to
 * stand or fall together holds one around them.
 */
#include "model/organisation/EntityRow.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ToldError.h"
#include "common/Variant.h"
#include "engine/Database.h"

#include <QStringList>

namespace {

constexpr int InsertFailed = 4001;
constexpr int DeleteFailed = 4002;
constexpr int EditFailed = 4003;
constexpr int InvalidProcedureCall = 5;
constexpr int KeyAlreadyUsed = 457;
constexpr int NoFileOpen = 91;

// What a table's rows are to the user.
QString kindOfRow(const QString &table)
{
    // Built once, on the first call. A table not listed here is called "item", so a new entity
    // kind needs its entry for the message to name it.
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("Programs"), QStringLiteral("training program")},
        {QStringLiteral("Sports"), QStringLiteral("sport")},
        {QStringLiteral("Positions"), QStringLiteral("position")},
        {QStringLiteral("Teams"), QStringLiteral("team")},
        {QStringLiteral("Athletes"), QStringLiteral("athlete")},
        {QStringLiteral("Logs"), QStringLiteral("log group")},
        {QStringLiteral("Skills"), QStringLiteral("log template")},
        {QStringLiteral("Books"), QStringLiteral("athlete's log group")},
        {QStringLiteral("Sheets"), QStringLiteral("athlete's log template")},
        {QStringLiteral("Rankings"), QStringLiteral("ranking group")},
        {QStringLiteral("Components"), QStringLiteral("ranking template")},
        {QStringLiteral("Measures"), QStringLiteral("athlete's ranking group")},
        {QStringLiteral("Readings"), QStringLiteral("athlete's ranking template")},
        {QStringLiteral("Workouts"), QStringLiteral("report template")},
        {QStringLiteral("Pages"), QStringLiteral("report template's page")},
        {QStringLiteral("Cards"), QStringLiteral("athlete's report template")},
        {QStringLiteral("Drills"), QStringLiteral("drill")},
    };
    return kinds.value(table, QStringLiteral("item"));
}

} // namespace

namespace EntityRow {

QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date) : Variant::null();
}

Database &database()
{
    if (!Global().CurrentDatabase)
        throw NumberedError(NoFileOpen, QStringLiteral("Database"),
                            QStringLiteral("No database file is open."));
    return *Global().CurrentDatabase;
}

// Builds one mark per value, so columns, marks and parameters stay in the same order. Two columns
// A and B give "(A, B) VALUES (?, ?)", or with a parent "(A, B) SELECT ?, ? WHERE EXISTS (...)",
// which yields no row when the parent's row is gone.
int insert(const QString &table, const Assignments &values, const QString &collection,
           const QString &name, const std::optional<Parent> &parent)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const auto &[column, value] : values) {
        columns.append(column);
        marks.append(QStringLiteral("?"));
        params.append(value);
    }
    Database &db = database();
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) ").arg(table, columns.join(QStringLiteral(", ")));
    const bool underParent = parent && parent->id != 0;
    if (underParent) {
        sql += QStringLiteral("SELECT %1 WHERE EXISTS (SELECT 1 FROM %2 WHERE %3 = ?)")
                   .arg(marks.join(QStringLiteral(", ")), parent->table, parent->idColumn);
        // Bound last because its mark stands after those of the values.
        params.append(parent->id);
    } else {
        sql += QStringLiteral("VALUES (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    const int affected = db.execute(sql, params);
    // Nothing written: the parent gone, or the row refused otherwise.
    if (affected == 0 && underParent)
        requireRow(parent->table, parent->idColumn, parent->id, InsertFailed,
                   collection + QStringLiteral("Col.Add"), parent->name);
    // The last key is read only when a row was written; otherwise id is 0 and the general error
    // below is raised. That is also where a refused row ends up when requireRow() has found the
    // parent still there.
    const qint64 id = affected > 0 ? db.lastInsertId() : 0;
    if (id <= 0)
        throw NumberedError(InsertFailed, collection + QStringLiteral("Col.Add"),
                            QStringLiteral("Could not insert %1 into the database.").arg(name));
    return int(id);
}

// Members are initialised in the order the class declares them, so m_head reads table before
// m_table moves it away. Keep m_table declared after m_head. Three columns give the marks "(?, ?,
// ?)".
RowsInsert::RowsInsert(QString table, const QStringList &columns)
    : m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                 .arg(table, columns.join(QStringLiteral(", ")))),
      m_marks(QLatin1Char('(') +
              QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
              QLatin1Char(')')),
      m_width(columns.size()), m_table(std::move(table))
{}

// Texts are kept by row count. A long run needs at most two of them, the full 256 and the
// remainder. The reference points into the hash, so use it before the next call.
const QString &RowsInsert::statement(qsizetype rows) const
{
    auto found = m_statements.constFind(rows);
    if (found == m_statements.cend())
        found = m_statements.insert(rows,
                                    m_head + QStringList(rows, m_marks).join(QStringLiteral(", ")));
    return *found;
}

QList<int> RowsInsert::run(const QVariantList &values, const QString &name) const
{
    // Rows to a statement: few enough to stay far below the engine's limit on
    // values a statement binds.
    constexpr qsizetype RowsPerStatement = 256;
    // Whole rows only: values left over that do not fill a row are not written, and a width of 0
    // writes nothing.
    const qsizetype rowCount = m_width > 0 ? values.size() / m_width : 0;
    Database &db = database();
    QList<int> keys;
    keys.reserve(rowCount);
    // 600 rows go out as 256, 256 and 88.
    for (qsizetype first = 0; first < rowCount; first += RowsPerStatement) {
        const qsizetype rows = qMin(RowsPerStatement, rowCount - first);
        const int affected =
            db.execute(statement(rows), values.mid(first * m_width, rows * m_width));
        // Statements before the failing one have already run, so taking them back is up to a
        // transaction around the call.
        if (affected != rows)
            throw NumberedError(InsertFailed, m_table + QStringLiteral("Col.Add"),
                                QStringLiteral("Could not insert %1 into the database.").arg(name));
        // An autonumber table gives the rows of one statement keys that follow
        // each other, the last of them reported as the last insert's.
        const qint64 last = db.lastInsertId();
        // With last = 50 and rows = 3 this appends 48, 49 and 50, matching the order of the
        // values.
        for (qint64 key = last - rows + 1; key <= last; ++key)
            keys.append(int(key));
    }
    return keys;
}

// Takes the database from the caller, so the delete runs on the one whose transaction the caller
// holds.
void remove(Database &db, const QString &table, const QString &idColumn, int id,
            const QString &collection, const QString &key)
{
    if (db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, idColumn), {id}) == 0)
        throw NumberedError(DeleteFailed, collection + QStringLiteral("Col.Remove"),
                            QStringLiteral("Could not delete %1 from the database.").arg(key));
}

void addChanged(Assignments &changes, const QString &column, const QVariant &given,
                const QVariant &held)
{
    // Nullness is compared on its own so that a change between Null and a value is kept even where
    // the two compare equal.
    if (given != held || given.isNull() != held.isNull())
        changes.emplace_back(column, given);
}

// Pairs the lists by position and does not compare column names. Where held is shorter, the given
// value is compared with an empty QVariant, so any value that is not null counts as a change.
Assignments changed(const Assignments &given, const Assignments &held)
{
    Assignments changes;
    for (std::size_t i = 0; i < given.size(); ++i)
        addChanged(changes, given[i].first, given[i].second,
                   i < held.size() ? held[i].second : QVariant());
    return changes;
}

void requireRow(const QString &table, const QString &idColumn, int id, int number,
                const QString &source, const QString &name)
{
    const Recordset found = database().openRecordset(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(table, idColumn), {id});
    if (found.recordCount() == 1)
        return;
    const QString what = kindOfRow(table) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
    // Carries two texts: one with column and ID, such as "TeamID 7 could not be located.", and one
    // for the user built from the kind of row and the name.
    throw ToldError(
        number, source, QStringLiteral("%1 %2 could not be located.").arg(idColumn).arg(id),
        QStringLiteral("The %1 no longer exists: another computer deleted it.").arg(what));
}

void update(const QString &table, const QString &idColumn, int id, const Assignments &changes,
            const QString &source, const QString &name)
{
    Database &db = database();
    // Runs before the test for empty changes, so saving an unchanged record still reports that its
    // row is gone.
    requireRow(table, idColumn, id, EditFailed, source, name);
    if (changes.empty())
        return;
    QStringList sets;
    QVariantList params;
    for (const auto &[column, value] : changes) {
        sets.append(column + QStringLiteral(" = ?"));
        params.append(value);
    }
    // The WHERE mark comes after the SET marks, so the ID must be appended last.
    params.append(id);
    if (db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(table, sets.join(QStringLiteral(", ")), idColumn),
                   params) == 0)
        throw NumberedError(EditFailed, source, QStringLiteral("Database could not be updated."));
}

void raiseMissingKey(const QString &collection, const QString &key)
{
    // Must not return: KeyedCollection::Remove uses the member right after this check, and indexOf
    // has no return statement after the call.
    throw NumberedError(
        InvalidProcedureCall, collection,
        QStringLiteral("Invalid procedure call or argument: no member %1.").arg(key));
}

void raiseMissingPosition(const QString &collection)
{
    throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, collection);
}

void raiseDuplicateKey(const QString &collection, const QString &key)
{
    // KeyedCollection calls this before it inserts the member, so the collection is unchanged when
    // it is raised.
    throw NumberedError(KeyAlreadyUsed, collection,
                        QStringLiteral("This key is already associated with an element of this "
                                       "collection: %1.")
                            .arg(key));
}

} // namespace EntityRow
