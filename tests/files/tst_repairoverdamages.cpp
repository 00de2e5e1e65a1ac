// Repair over damage that nobody chose: every page of a coach's new file,
// overwritten in two ways a failing disk overwrites pages, is repaired as File
// Maintenance repairs a chosen file, and what the repair gives is held against
// the file as it was.

#include "common/DatabasePassword.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/PageRebuild.h"
#include "files/DefaultDatabase.h"
#include "schema/DatabaseSchema.h"
#include "support/ErrorNumberOf.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"
#include "support/PageDamage.h"
#include "support/TableRows.h"
#include "support/TestHome.h"

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

using TableRows::Rows;

// True when SQLite's own check of the file finds nothing wrong.
bool sqliteFindsItWhole(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_stmt *st = nullptr;
    const bool whole =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(raw, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW &&
        qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return whole;
}

// What the repaired file lacks for the program: empty when it opens as the
// program opens a file, with its database password and every table the
// program expects.
QString whyItDoesNotOpen(const QString &path)
{
    try {
        const auto db = KilledChild::openAsTheProgram(path);
        if (!db->hasPassword())
            return QStringLiteral("it lost its database password");
        QStringList missing;
        for (const QString &table : ExpectedTableNames()) {
            if (!db->hasTable(table))
                missing.append(table);
        }
        return missing.isEmpty() ? QString() : QStringLiteral("no table ") + missing.join(", ");
    } catch (const NumberedError &e) {
        return QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
    }
}

// The tables a repair's report names as having lost rows, each with how
// many it counted (-1 where it could not count them).
QHash<QString, qint64> namedLosses(const RepairReport &report)
{
    QHash<QString, qint64> named;
    for (const LostRows &lost : report.lost)
        named.insert(lost.table, lost.rows);
    for (const UndecidedRows &undecided : report.undecided) {
        for (const QString &table : undecided.tables) {
            const qint64 counted = named.value(table, 0);
            named.insert(table, counted < 0 ? counted : counted + undecided.rows);
        }
    }
    return named;
}

} // namespace

class tst_RepairOverDamages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss_data();
    void repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss();

private:
    // What the rows of a repaired file show against the file as it was, one
    // text a fault: rows kept that are not their table's own, and losses the
    // report does not name or counts short.
    QStringList faultsOfRows(const QString &path, const RepairReport &report) const;

    TestHome m_home;
    QString m_fixture;
    int m_pageSize = 0;
    int m_pages = 0;
    QHash<int, QString> m_kinds; // what each page holds, by page number
    QHash<QString, Rows> m_rows; // the fixture's rows, table by table
    // The place of each of a table's rows among them, by its values alone.
    QHash<QString, QHash<QByteArray, qsizetype>> m_places;
    QHash<QByteArray, QString> m_owner; // the table a row of the fixture stands in
};

// A new file as the program makes it, with what a coach puts in: a team of
// thirty athletes with a book of five templates each and 2,000 results, a
// ranking group with a measure and a reading of each athlete, and a report
// template whose page holds a card too long for one page of the file.
void tst_RepairOverDamages::initTestCase()
{
    m_fixture = m_home.file(QStringLiteral("coached.mdb"));
    QCOMPARE(CreateDefaultDatabase(m_fixture), 0);
    {
        const auto db = KilledChild::openAsTheProgram(m_fixture);
        Transaction filling(*db);
        db->execute(
            "INSERT INTO Programs (ProgramDescription, ProgramExpanded) VALUES ('North', 1)");
        db->execute("INSERT INTO Sports (SportDescription, SportProgramID) VALUES ('Football', 1)");
        db->execute("INSERT INTO Positions (PositionSportID, PositionDescription) VALUES (1, "
                    "'Guard')");
        db->execute("INSERT INTO Bars (BarProgramID, BarDescription) VALUES (1, 'Olympic')");
        db->execute("INSERT INTO Teams (TeamDescription, TeamSportID) VALUES ('Varsity', 1)");
        db->execute("INSERT INTO Logs (LogDescription, LogSportID) VALUES ('Strength', 1)");
        db->execute(
            "INSERT INTO Rankings (RankingDescription, RankingSportID) VALUES ('Power', 1)");
        for (int a = 1; a <= 30; ++a) {
            db->execute("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, AthleteLastName, "
                        "AthleteDOB, AthleteWeight) VALUES (1, 'Ann', ?, '2009-02-03', ?)",
                        {QStringLiteral("Athlete %1").arg(a), 55.5 + a});
            const qint64 athlete = db->lastInsertId();
            db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, 1)", {athlete});
            const qint64 book = db->lastInsertId();
            for (int s = 1; s <= 5; ++s)
                db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, ?)",
                            {book, s});
            db->execute("INSERT INTO Measures (MeasureAthleteID, MeasureRankingID) VALUES (?, 1)",
                        {athlete});
            db->execute("INSERT INTO Readings (ReadingMeasureID, ReadingComponentID, "
                        "ReadingTeamTotal) VALUES (?, 1, ?)",
                        {db->lastInsertId(), athlete * 1.5});
        }
        for (int i = 0; i < 2000; ++i)
            db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                        "VALUES (?, date('2026-01-01', ? || ' days'), ?)",
                        {1 + i % 150, i / 150, 50 + i % 37});
        db->execute("INSERT INTO Workouts (WorkoutDescription, WorkoutSportID) VALUES "
                    "('Testing Day', 1)");
        QString card;
        for (int line = 1; card.size() < 7000; ++line)
            card += QStringLiteral("Line %1: [Log:Strength:Bench Press] [Log:Strength:Squat]\\par ")
                        .arg(line);
        db->execute("INSERT INTO Pages (PageWorkoutID, PageDescription, PageNumber, "
                    "PageSheetContents) VALUES (?, 'Card', 1, ?)",
                    {db->lastInsertId(), card});
        filling.commit();

        m_pageSize = PageDamage::pageSize(*db);
        for (Recordset rs = db->openRecordset(
                 "SELECT pageno, name, pagetype, (SELECT type FROM sqlite_schema AS s WHERE "
                 "s.name = d.name) FROM dbstat AS d");
             !rs.eof(); rs.moveNext()) {
            const QString name = rs.value(1).toString();
            const QString type = rs.value(3).toString();
            const QString holder = name == "sqlite_schema" ? QStringLiteral("catalogue")
                                   : type == "index"       ? QStringLiteral("index ") + name
                                                           : name;
            const QString part = rs.value(2).toString();
            m_kinds.insert(rs.value(0).toInt(),
                           holder + ' ' + (part == "internal" ? QStringLiteral("interior") : part));
        }
    }
    m_pages = int(QFileInfo(m_fixture).size() / m_pageSize);
    m_rows = TableRows::of(m_fixture, ExpectedTableNames());
    for (auto table = m_rows.cbegin(); table != m_rows.cend(); ++table) {
        QHash<QByteArray, qsizetype> &places = m_places[table.key()];
        for (const QByteArray &row : table.value()) {
            m_owner.insert(row, table.key());
            places.insert(row, places.size());
        }
    }
    QVERIFY(m_rows.value("History").size() == 2000 && m_rows.value("Pages").size() > 3);
}

void tst_RepairOverDamages::repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("random"); // the page random, else 64 bytes of 0xff at 8
    QTest::addColumn<int>("from");    // where in the page the damage begins
    for (int page = 1; page <= m_pages; ++page) {
        const QString kind = m_kinds.value(page, QStringLiteral("free"));
        for (const bool random : {false, true})
            QTest::addRow("page %d (%s), %s", page, qPrintable(kind),
                          random ? "all random" : "0xff at 8")
                << page << random << 0;
    }
    // The first page's tree below the file's header, which the damages above
    // break first.
    for (const bool random : {false, true})
        QTest::addRow("page 1 (%s), %s below the file's header", qPrintable(m_kinds.value(1)),
                      random ? "all random" : "0xff at 8")
            << 1 << random << 100;
}

// The damaged file is repaired, or refused and left as it was. A repaired
// file opens as the program opens it; the damaged one is kept beside it as it
// was; each table keeps only its own rows as they were, and every table that
// lost rows, or kept one damaged, is named with at least as many rows as it
// lost. A file the repair finds sound is left as it was, and SQLite's own
// check must find it whole too.
void tst_RepairOverDamages::repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss()
{
    QFETCH(int, page);
    QFETCH(bool, random);
    QFETCH(int, from);
    const QTemporaryDir folder(m_home.file(QStringLiteral("case-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("coached.mdb"));
    QVERIFY(QFile::copy(m_fixture, path));
    if (random)
        PageDamage::overwriteRandomly(path, page, m_pageSize, quint32(page), from);
    else
        PageDamage::overwriteCellPointers(path, page, m_pageSize, from);
    const QByteArray damaged = FileBytes::of(path);

    ExpectedTablesRepair repair;
    const int error = errorNumberOf(
        [&] { repair = RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); });

    QStringList faults;
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    if (error != 0 || !repair.report.rebuilt) {
        // Refused as beyond saving (or, its header gone, as no file of this
        // program), or found sound: left as it was, with nothing beside it.
        if (error != 0 && error != DbErrors::Damaged &&
            !(error == DbErrors::UnrecognizedFormat && page == 1 && from == 0))
            faults << QStringLiteral("refused with error %1").arg(error);
        if (FileBytes::of(path) != damaged)
            faults << QStringLiteral("the file was changed");
        if (left != QStringList{QStringLiteral("coached.mdb")})
            faults << QStringLiteral("left beside it: ") + left.join(QStringLiteral(", "));
        if (error == 0 && !sqliteFindsItWhole(path))
            faults << QStringLiteral("found sound, though SQLite's own check finds damage");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        return;
    }
    const QString kept = repair.report.keptCopy;
    if (QFileInfo(kept).absolutePath() != QFileInfo(path).absolutePath() ||
        !kept.endsWith(QStringLiteral("coached_damaged.mdb")))
        faults << QStringLiteral("the damaged file was kept as ") + kept;
    else if (FileBytes::of(kept) != damaged)
        faults << QStringLiteral("the kept copy differs from the damaged file");
    if (left.size() != 2)
        faults << QStringLiteral("left beside it: ") + left.join(QStringLiteral(", "));
    if (const QString why = whyItDoesNotOpen(path); !why.isEmpty())
        faults << QStringLiteral("the repaired file does not open: ") + why;
    faults += faultsOfRows(path, repair.report);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QStringList tst_RepairOverDamages::faultsOfRows(const QString &path,
                                                const RepairReport &report) const
{
    // Which of each table's rows the repaired file still holds as they were,
    // and the rows it holds that its table did not.
    QHash<QString, QBitArray> kept;
    QHash<QString, Rows> others;
    for (auto table = m_places.cbegin(); table != m_places.cend(); ++table)
        kept.insert(table.key(), QBitArray(table.value().size()));
    TableRows::forEach(path, ExpectedTableNames(),
                       [&](const QString &table, qint64 key, const QByteArray &row) {
                           const qsizetype place = m_places.value(table).value(row, -1);
                           if (place >= 0)
                               kept[table].setBit(place);
                           else
                               others[table].insert(key, row);
                       });
    QStringList faults;
    const QHash<QString, qint64> named = namedLosses(report);
    for (const QString &table : ExpectedTableNames()) {
        // Another table's rows, its own damaged (under its key, with other
        // values), or rows of no table.
        QMap<QString, qint64> strays;
        qint64 damagedRows = 0;
        qint64 unknownRows = 0;
        const Rows other = others.value(table);
        for (auto row = other.cbegin(); row != other.cend(); ++row) {
            if (const QString owner = m_owner.value(row.value()); !owner.isEmpty())
                ++strays[owner];
            else if (m_rows.value(table).contains(row.key()))
                ++damagedRows;
            else
                ++unknownRows;
        }
        for (auto stray = strays.cbegin(); stray != strays.cend(); ++stray)
            faults << QStringLiteral("%1 holds %2 rows of %3")
                          .arg(table)
                          .arg(stray.value())
                          .arg(stray.key());
        const bool isNamed = named.contains(table);
        if (damagedRows > 0 && !isNamed)
            faults << QStringLiteral("%1 holds %2 of its rows damaged, not named")
                          .arg(table)
                          .arg(damagedRows);
        if (unknownRows > 0 && !isNamed)
            faults << QStringLiteral("%1 holds %2 rows of no table, not named")
                          .arg(table)
                          .arg(unknownRows);
        const qint64 had = kept.value(table).size();
        const qint64 lost = had - kept.value(table).count(true);
        if (lost == 0)
            continue;
        if (!isNamed)
            faults
                << QStringLiteral("%1 lost %2 of %3 rows, not named").arg(table).arg(lost).arg(had);
        else if (named.value(table) >= 0 && named.value(table) < lost)
            faults << QStringLiteral("%1 lost %2 of %3 rows, named with %4")
                          .arg(table)
                          .arg(lost)
                          .arg(had)
                          .arg(named.value(table));
    }
    return faults;
}

QTEST_GUILESS_MAIN(tst_RepairOverDamages)
#include "tst_repairoverdamages.moc"
