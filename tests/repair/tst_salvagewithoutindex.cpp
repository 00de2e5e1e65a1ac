// The copy of a table through SQLite (TableSalvage) where no index lists its
// keys and some of its leaf pages no longer read: every row of the leaves
// that still read is copied, as it was, and no other. And what the check of
// a table (TableCheck) trusts of a leaf whose cells SQLite reads past it.

#include "repair/PageMap.h"
#include "repair/PageReader.h"
#include "repair/TableCheck.h"
#include "repair/TableSalvage.h"
#include "repair/WholeFileCheck.h"
#include "support/FileBytes.h"
#include "support/KillAfterWrites.h"
#include "support/TestHome.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

namespace {

constexpr int PageSize = 512;
constexpr int Rows = 400;

using Keyed = QMap<qint64, QByteArray>;

// A raw connection, closed with its scope.
struct Connection
{
    explicit Connection(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    bool run(const char *sql) const
    {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3 *db = nullptr;
};

const char *const Definition = "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText TEXT)";

// The rows read one key at a time: a row reads when its own leaf does.
Keyed rowsOneByOne(sqlite3 *db, const QList<qint64> &keys)
{
    Keyed rows;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT NoteText FROM Notes WHERE NoteID = ?1", -1, &st, nullptr);
    for (const qint64 key : keys) {
        sqlite3_bind_int64(st, 1, key);
        if (sqlite3_step(st) == SQLITE_ROW)
            rows.insert(key,
                        QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return rows;
}

Keyed allRows(sqlite3 *db)
{
    Keyed rows;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT NoteID, NoteText FROM Notes", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.insert(sqlite3_column_int64(st, 0),
                    QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    return rows;
}

// The table's leaf pages in key order.
QList<int> leavesOf(sqlite3 *db)
{
    QList<int> leaves;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT pageno FROM dbstat WHERE name = 'Notes' AND pagetype = 'leaf' "
                       "ORDER BY path",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        leaves.append(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return leaves;
}

// A new file of Notes, on pages of 512 bytes, with `Rows` rows keyed by
// threes, made after `more` where given: its rows and its leaves.
std::pair<Keyed, QList<int>> makeNotes(const QString &path, const char *more = nullptr)
{
    const Connection made(path);
    made.run("PRAGMA page_size=512");
    made.run(Definition);
    if (more)
        made.run(more);
    made.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
             "INSERT INTO Notes SELECT i * 3, 'note ' || i FROM n");
    return {allRows(made.db), leavesOf(made.db)};
}

} // namespace

class tst_SalvageWithoutIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KillAfterWrites::install(0); }
    void rowsOfTheLeavesThatReadAreCopied_data();
    void rowsOfTheLeavesThatReadAreCopied();
    void aKeyNoReadableCellHoldsIsSuspect();
    void rowSqliteReadsForALostCellIsNotCopied();
    void leafSqliteCannotReadOfASoundTableIsCounted();
    void leafTheCheckReadIsReadAfterwardsAsBefore();
};

void tst_SalvageWithoutIndex::rowsOfTheLeavesThatReadAreCopied_data()
{
    QTest::addColumn<QString>("lost"); // which leaves are zeroed
    QTest::newRow("the first leaf") << "first";
    QTest::newRow("a leaf in the middle") << "middle";
    QTest::newRow("the last leaf") << "last";
    QTest::newRow("every third leaf from the second") << "third";
    QTest::newRow("two leaves side by side") << "two";
}

void tst_SalvageWithoutIndex::rowsOfTheLeavesThatReadAreCopied()
{
    QFETCH(QString, lost);
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    const auto [before, leaves] = makeNotes(path);
    QCOMPARE(before.size(), Rows);
    QVERIFY(leaves.size() > 6);
    const QList<qint64> keys = before.keys();
    QList<int> zeroed;
    if (lost == "first")
        zeroed = {leaves.first()};
    else if (lost == "middle")
        zeroed = {leaves.at(leaves.size() / 2)};
    else if (lost == "last")
        zeroed = {leaves.last()};
    else if (lost == "two")
        zeroed = {leaves.at(1), leaves.at(2)};
    else
        for (qsizetype i = 1; i < leaves.size(); i += 3)
            zeroed.append(leaves.at(i));
    QByteArray file = FileBytes::of(path);
    for (const int page : std::as_const(zeroed))
        file.replace(qsizetype(page - 1) * PageSize, PageSize, QByteArray(PageSize, '\0'));
    QVERIFY(FileBytes::write(path, file));

    const Connection damaged(path);
    const Keyed readable = rowsOneByOne(damaged.db, keys);
    QVERIFY(readable.size() < Rows);
    QVERIFY(!readable.isEmpty());
    const Connection copy(home.file(QStringLiteral("copy.db")));
    QVERIFY(copy.run(Definition));
    QVERIFY(copy.run("BEGIN"));
    {
        const WholeFileCheck check(damaged.db);
        TableSalvage salvage(damaged.db, copy.db, QStringLiteral("Notes"), {check});
        QCOMPARE(salvage.copy().rows, qint64(-1)); // no index: how many were lost is unknown
    }
    QVERIFY(copy.run("COMMIT"));
    const Keyed copied = allRows(copy.db);
    QCOMPARE(copied.size(), readable.size());
    QCOMPARE(copied, readable);
}

// A cell pointer past its page's end: SQLite takes the offset within the
// page and reads the cell from there and from whatever lies past the page in
// its memory, so that what it reads differs from run to run. A row it reads
// under the key of that cell is not copied; one under a key no leaf holds is
// suspect: it is kept only where the table's sound indexes list it with its
// values.
void tst_SalvageWithoutIndex::aKeyNoReadableCellHoldsIsSuspect()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    const QList<int> leaves = makeNotes(path, "CREATE INDEX NoteText ON Notes (NoteText)").second;
    QVERIFY(leaves.size() > 6);
    const int leaf = leaves.at(leaves.size() / 2);
    QList<std::optional<qint64>> keys;
    qint64 elsewhere = 0; // a key of a sound leaf
    {
        PageReader sound;
        QVERIFY(sound.open(path));
        keys = sound.leafKeys(leaf);
        elsewhere = sound.leafKeys(leaves.first()).value(1).value_or(0);
    }
    QVERIFY(keys.size() > 4 && keys.at(2) && keys.at(3) && elsewhere > 0);
    QByteArray file = FileBytes::of(path);
    qToBigEndian<quint16>(0xffff, file.data() + qsizetype(leaf - 1) * PageSize + 8 + 2 * 2);
    QVERIFY(FileBytes::write(path, file));

    const Connection damaged(path);
    const WholeFileCheck check(damaged.db);
    PageReader reader;
    QVERIFY(reader.open(path));
    PageMap map(reader, {});
    const TableCheck table(damaged.db, QStringLiteral("Notes"), check, {&reader, &map});
    QVERIFY(!table.sound());
    QVERIFY(table.suspect(*keys.at(2)));  // its cell lost
    QVERIFY(table.suspect(*keys.at(2) + 1)); // between keys of the leaf: no row of it
    QVERIFY(table.suspect(*keys.at(3)));  // on the damaged leaf
    QVERIFY(table.suspect(3 * 400 + 7)); // beyond every key
    QVERIFY(!table.suspect(elsewhere));
    // Within the leaf's keys, a key no readable cell holds is not read at all.
    QVERIFY(table.cellLost(*keys.at(2)));
    QVERIFY(table.cellLost(*keys.at(2) + 1));
    QVERIFY(!table.cellLost(*keys.at(3)));
    QVERIFY(!table.cellLost(3 * 400 + 7));
    QVERIFY(!table.cellLost(elsewhere));
}

// A cell pointer of the first leaf past its page's end, by as much as leads
// SQLite (which takes the offset within the page) into the record of another
// of its cells, seven bytes in: SQLite reads there a row under the key 101,
// which no cell holds, amid the leaf's keys. That row is not copied; every
// row of the leaf's readable cells is.
void tst_SalvageWithoutIndex::rowSqliteReadsForALostCellIsNotCopied()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    const auto [before, leaves] = makeNotes(path);
    QVERIFY(leaves.size() > 6);
    const qsizetype at = qsizetype(leaves.first() - 1) * PageSize;
    QByteArray file = FileBytes::of(path);
    const quint16 other = qFromBigEndian<quint16>(file.constData() + at + 8 + 2 * 5);
    qToBigEndian<quint16>(quint16(PageSize + other + 7), file.data() + at + 8 + 2 * 2);
    QVERIFY(FileBytes::write(path, file));

    const Connection damaged(path);
    QCOMPARE(allRows(damaged.db).value(101), QByteArray("1")); // what SQLite reads
    const Connection copy(home.file(QStringLiteral("copy.db")));
    QVERIFY(copy.run(Definition));
    QVERIFY(copy.run("BEGIN"));
    {
        const WholeFileCheck check(damaged.db);
        PageReader reader;
        QVERIFY(reader.open(path));
        PageMap map(reader, {});
        TableSalvage salvage(damaged.db, copy.db, QStringLiteral("Notes"),
                             {check, {&reader, &map}});
        salvage.copy();
    }
    QVERIFY(copy.run("COMMIT"));
    const Keyed copied = allRows(copy.db);
    QVERIFY(!copied.contains(101));
    for (auto row = copied.cbegin(); row != copied.cend(); ++row)
        QCOMPARE(row.value(), before.value(row.key()));
    QCOMPARE(copied.size(), before.size() - 1);
}

// A leaf whose bytes are whole but that SQLite can no longer read (a failing
// sector): the table's pages pass every check of their own, and its check by
// SQLite could not run. The copy reads every other leaf and, with no index
// to tell which rows the table held, names its loss as unknown, not as none.
void tst_SalvageWithoutIndex::leafSqliteCannotReadOfASoundTableIsCounted()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    const auto [before, leaves] = makeNotes(path);
    QVERIFY(leaves.size() > 6);
    const int leaf = leaves.at(leaves.size() / 2);
    Keyed onLeaf;
    {
        PageReader sound;
        QVERIFY(sound.open(path));
        for (const std::optional<qint64> &key : sound.leafKeys(leaf))
            onLeaf.insert(*key, before.value(*key));
    }
    KillAfterWrites::failReadsOf(path, qint64(leaf - 1) * PageSize, PageSize);
    const auto readable = qScopeGuard([] { KillAfterWrites::failReadsOf({}, 0, 0); });

    const Connection damaged(path);
    const Connection copy(home.file(QStringLiteral("copy.db")));
    QVERIFY(copy.run(Definition));
    QVERIFY(copy.run("BEGIN"));
    {
        const WholeFileCheck check(damaged.db);
        QVERIFY(!check.complete());
        PageReader reader;
        QVERIFY(reader.open(path));
        PageMap map(reader, {});
        QVERIFY(TableCheck(damaged.db, QStringLiteral("Notes"), check, {&reader, &map}).sound());
        TableSalvage salvage(damaged.db, copy.db, QStringLiteral("Notes"),
                             {check, {&reader, &map}});
        QCOMPARE(salvage.copy().rows, qint64(-1));
    }
    QVERIFY(copy.run("COMMIT"));
    Keyed expected = before;
    for (auto row = onLeaf.cbegin(); row != onLeaf.cend(); ++row)
        expected.remove(row.key());
    QCOMPARE(allRows(copy.db), expected);
}

// SQLite's check of the whole file reads every page without checking that
// its cells lie where cells may lie, and keeps the pages it read: a leaf read
// again after it would be taken as it reads, a cell that points into the
// page's header read from there as a row under a key of its own (and one
// past the page's end from whatever lies past the page in memory, differently
// from run to run). A connection
// that checks each page's cells as it reads the page reads such a leaf after
// the check as before it: as damaged.
void tst_SalvageWithoutIndex::leafTheCheckReadIsReadAfterwardsAsBefore()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    const QList<int> leaves = makeNotes(path).second;
    QVERIFY(leaves.size() > 6);
    QByteArray file = FileBytes::of(path);
    // The third cell's pointer leads to the page's header.
    qToBigEndian<quint16>(0, file.data() + qsizetype(leaves.at(2) - 1) * PageSize + 8 + 2 * 2);
    QVERIFY(FileBytes::write(path, file));

    const Connection damaged(path);
    QVERIFY(damaged.run("PRAGMA cell_size_check=ON"));
    const auto readsWhole = [&damaged] {
        return damaged.run("SELECT max(length(NoteText)) FROM Notes NOT INDEXED");
    };
    QVERIFY(!readsWhole());
    const WholeFileCheck check(damaged.db);
    QVERIFY(!check.passes());
    QVERIFY(!readsWhole());
}

QTEST_GUILESS_MAIN(tst_SalvageWithoutIndex)
#include "tst_salvagewithoutindex.moc"
