// Repair of a file whose table definitions SQLite can no longer read: a new
// file as the program makes it, cut short where its definitions lie, is
// rebuilt with the expected tables and the rows its pages still hold.

#include "common/DatabasePassword.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/PageRebuild.h"
#include "files/DefaultDatabase.h"
#include "schema/DatabaseSchema.h"
#include "support/ErrorNumberOf.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

namespace {

using Rows = QHash<qint64, QByteArray>; // by key: the values with their kinds

// Every row of every expected table, read past the engine.
QHash<QString, Rows> allRows(const QString &path)
{
    QHash<QString, Rows> tables;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    for (const QString &table : ExpectedTableNames()) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT rowid, * FROM \"" + table.toUtf8() + '"';
        sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr);
        Rows &rows = tables[table];
        while (sqlite3_step(st) == SQLITE_ROW) {
            QByteArray row;
            for (int c = 1; c < sqlite3_column_count(st); ++c)
                row += QByteArray::number(sqlite3_column_type(st, c)) + ':' +
                       QByteArray(reinterpret_cast<const char *>(sqlite3_column_blob(st, c)),
                                  sqlite3_column_bytes(st, c)) +
                       '|';
            rows.insert(sqlite3_column_int64(st, 0), row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return tables;
}

// How many rows of each table lie on leaf pages up to `lastPage`.
QHash<QString, qint64> rowsOnPagesUpTo(const QString &path, int lastPage)
{
    QHash<QString, qint64> rows;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT name, sum(ncell) FROM dbstat WHERE pagetype = 'leaf' AND "
                       "pageno <= ?1 GROUP BY name",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, lastPage);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                    sqlite3_column_int64(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return rows;
}

bool ownerOnly(const QString &path)
{
    return (QFile::permissions(path) &
            ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)) == 0;
}

} // namespace

class tst_PageRebuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newFileCutWhereItsDefinitionsLieIsRebuiltWithWhatSurvived_data();
    void newFileCutWhereItsDefinitionsLieIsRebuiltWithWhatSurvived();
    void fileWithNothingLeftToSaveIsLeftAsItWas_data();
    void fileWithNothingLeftToSaveIsLeftAsItWas();
    void cellsPointingIntoOneOverflowChainAreNotEachFollowedThroughIt();

private:
    QTemporaryDir m_dir;
    QString m_new; // a new file with a few rows in several tables
    int m_pageSize = 4096;
};

void tst_PageRebuild::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TestHome home;
    FixedToday today{QDate(2026, 5, 4)};
    m_new = m_dir.filePath(QStringLiteral("new.mdb"));
    QCOMPARE(CreateDefaultDatabase(m_new), 0);
    Database::OpenOptions options;
    options.password = DatabasePassword();
    auto db = Database::open(m_new, options);
    db->execute("INSERT INTO Programs (ProgramDescription, ProgramExpanded) VALUES ('North', 1)");
    db->execute("INSERT INTO Sports (SportDescription, SportProgramID) VALUES ('Football', 1)");
    db->execute("INSERT INTO Teams (TeamDescription, TeamSportID) VALUES ('Varsity', 1)");
    for (const char *last : {"Lee", "Park", "Moreno"})
        db->execute("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, AthleteLastName, "
                    "AthleteDOB, AthleteWeight) VALUES (1, 'Ann', ?, '2009-02-03', 61.5)",
                    {QString::fromLatin1(last)});
    db->execute("INSERT INTO Logs (LogDescription, LogSportID) VALUES ('Strength', 1)");
    db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (1, 1)");
    db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (1, 1)");
    for (int i = 0; i < 5; ++i)
        db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                    "VALUES (1, '2026-04-0' || ?, ?)",
                    {i + 1, 100 + i * 5});
    m_pageSize = db->openRecordset("PRAGMA page_size").value(0).toInt();
}

void tst_PageRebuild::newFileCutWhereItsDefinitionsLieIsRebuiltWithWhatSurvived_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("cut at 25 %") << 25;
    QTest::newRow("cut at 50 %") << 50;
    QTest::newRow("cut at 75 %") << 75;
    QTest::newRow("cut at 90 %") << 90;
}

void tst_PageRebuild::newFileCutWhereItsDefinitionsLieIsRebuiltWithWhatSurvived()
{
    QFETCH(int, percent);
    TestHome home;
    const QString path = home.file(QStringLiteral("cut.mdb"));
    QVERIFY(QFile::copy(m_new, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QHash<QString, Rows> before = allRows(path);
    const int pages = int(QFileInfo(path).size() / m_pageSize);
    const int kept = pages * percent / 100;
    const QHash<QString, qint64> surviving = rowsOnPagesUpTo(path, kept);
    QVERIFY(QFile::resize(path, qint64(kept) * m_pageSize));
    const QByteArray cut = FileBytes::of(path);
    Database::OpenOptions options;
    options.password = DatabasePassword();
    QCOMPARE(errorNumberOf([&] { Database::open(path, options); }), DbErrors::Damaged);

    const ExpectedTablesRepair repair =
        RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs());

    const RepairReport &report = repair.report;
    QVERIFY(report.rebuilt);
    QVERIFY(repair.tablesMadeAnew);
    QCOMPARE(FileBytes::of(report.keptCopy), cut);
    QVERIFY(ownerOnly(report.keptCopy));
    QVERIFY(ownerOnly(path));
    {
        auto db = Database::open(path, options);
        QCOMPARE(db->openRecordset("PRAGMA integrity_check").value(0).toString(), "ok");
        QCOMPARE(db->tableNames().size(), ExpectedTableNames().size());
        for (const TableDef &table : ExpectedTableDefs()) {
            const TableDef made = db->tableDef(table.name);
            QCOMPARE(made.fields, table.fields);
            for (const IndexDef &index : table.indexes)
                QVERIFY2(made.hasIndex(index.name), qPrintable(table.name + ' ' + index.name));
        }
    }
    const QHash<QString, Rows> after = allRows(path);
    QStringList named;
    for (const LostRows &lost : report.lost)
        named.append(lost.table);
    qint64 saved = 0;
    qint64 survivingNotSaved = 0;
    for (const QString &table : ExpectedTableNames()) {
        const Rows &had = before.value(table);
        const Rows &has = after.value(table);
        // Every row saved is the row the file held under that key, as it was.
        for (auto row = has.cbegin(); row != has.cend(); ++row)
            QVERIFY2(had.value(row.key()) == row.value(), qPrintable(table));
        saved += has.size();
        // A table that lost rows is named.
        if (has.size() < had.size())
            QVERIFY2(named.contains(table), qPrintable(table));
        survivingNotSaved += std::max<qint64>(0, surviving.value(table) - has.size());
    }
    QVERIFY(saved > 0);
    // Rows whose pages survived are saved, or counted as rows no table could
    // be told for.
    QVERIFY2(survivingNotSaved <= repair.unidentifiedRows,
             qPrintable(QString::number(survivingNotSaved)));
    // The numbering goes on above every key the file held.
    auto db = Database::open(path, options);
    for (const QString &table : {QStringLiteral("Athletes"), QStringLiteral("Skills")}) {
        const qint64 highest =
            before.value(table).isEmpty()
                ? 0
                : *std::max_element(before.value(table).keyBegin(), before.value(table).keyEnd());
        const qint64 next =
            db->openRecordset("SELECT seq FROM sqlite_sequence WHERE name = ?", {table})
                .value(0)
                .toLongLong();
        QVERIFY2(next >= highest || report.renumbered.contains(table), qPrintable(table));
    }
}

void tst_PageRebuild::fileWithNothingLeftToSaveIsLeftAsItWas_data()
{
    QTest::addColumn<int>("bytes");
    QTest::newRow("only the first page") << 1;
    QTest::newRow("only the header") << 0;
}

void tst_PageRebuild::fileWithNothingLeftToSaveIsLeftAsItWas()
{
    QFETCH(int, bytes);
    TestHome home;
    const QString path = home.file(QStringLiteral("cut.mdb"));
    QVERIFY(QFile::copy(m_new, path));
    QVERIFY(QFile::resize(path, bytes == 0 ? 100 : m_pageSize));
    const QByteArray digest = FileBytes::digest(path);

    QCOMPARE(errorNumberOf(
                 [&] { RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); }),
             DbErrors::Damaged);
    QCOMPARE(FileBytes::digest(path), digest);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cut.mdb"});
}

// A hostile file: hundreds of leaf pages whose cells all claim one long chain
// of overflow pages. Following the chain for every cell would read the file
// hundreds of thousands of times over; each overflow page is read for one
// cell only, and the file is refused as it was.
void tst_PageRebuild::cellsPointingIntoOneOverflowChainAreNotEachFollowedThroughIt()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("hostile.mdb"));
    constexpr int PageSize = 512;
    constexpr int Leaves = 1000;
    constexpr int Pages = 3000;
    constexpr int Cells = 200;
    constexpr int CellOffset = 420;
    QByteArray file(Pages * PageSize, '\0');
    const auto put32 = [&file](qsizetype at, quint32 v) { qToBigEndian(v, file.data() + at); };
    const auto put16 = [&file](qsizetype at, quint16 v) { qToBigEndian(v, file.data() + at); };
    file.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    put16(16, PageSize);
    file[18] = file[19] = 1;
    file[21] = 64, file[22] = 32, file[23] = 32;
    put32(28, Pages);
    put32(44, 4);
    put32(56, 1);
    put32(68, 0x56544C31); // marked as a Vantrel database
    // Page 1 holds no b-tree at all, so that SQLite cannot read the definitions.
    for (int leaf = 2; leaf <= Leaves; ++leaf) {
        const qsizetype page = qsizetype(leaf - 1) * PageSize;
        file[page] = 13;
        put16(page + 3, Cells);
        put16(page + 5, CellOffset);
        for (int c = 0; c < Cells; ++c)
            put16(page + 8 + 2 * c, CellOffset);
        // A payload of 999745 bytes (3 varint bytes), key 1, 39 local bytes,
        // then the first overflow page.
        const char cell[] = {char(0xbd), char(0x82), char(0x41), 1};
        file.replace(page + CellOffset, 4, QByteArray(cell, 4));
        put32(page + CellOffset + 4 + 39, Leaves + 1);
    }
    for (int overflow = Leaves + 1; overflow < Pages; ++overflow)
        put32(qsizetype(overflow - 1) * PageSize, overflow + 1);
    QVERIFY(FileBytes::write(path, file));
    const QByteArray digest = FileBytes::digest(path);

    QCOMPARE(errorNumberOf(
                 [&] { RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); }),
             DbErrors::Damaged);
    QCOMPARE(FileBytes::digest(path), digest);
}

QTEST_GUILESS_MAIN(tst_PageRebuild)
#include "tst_pagerebuild.moc"
