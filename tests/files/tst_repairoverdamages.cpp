// Repair over damage that nobody chose: every page of a coach's new file,
// overwritten in two ways a failing disk overwrites pages, and every kind of
// damage the test support makes on every kind of page, chosen by a fixed seed,
// is repaired as File Maintenance repairs a chosen file, and what the repair
// gives is held against the file as it was.

#include "common/DatabasePassword.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "files/DefaultDatabase.h"
#include "repair/PageRebuild.h"
#include "schema/DatabaseCheck.h"
#include "schema/DatabaseSchema.h"
#include "schema/ProgramRepair.h"
#include "support/DamageKinds.h"
#include "support/DroppedIndexes.h"
#include "support/ErrorNumberOf.h"
#include "support/FileBytes.h"
#include "support/FilePages.h"
#include "support/KilledChild.h"
#include "support/PageDamage.h"
#include "support/TableRows.h"
#include "support/TestHome.h"
#include "support/TestShare.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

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
        if (!missing.isEmpty())
            return QStringLiteral("no table ") + missing.join(", ");
        QString details;
        if (CheckDatabase(*db, details))
            return QStringLiteral("it asks to be converted: ") +
                   details.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(", "));
        return {};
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

// The seed every case of the sweep below is drawn from.
constexpr quint32 SweepSeed = 69;
// The cases of each kind of damage on each kind of page.
constexpr int CasesOfEachKind = 2;

// The classes of faults the longer sweep counts, by what a fault's text says.
QStringList faultClasses()
{
    return {QStringLiteral("kept altered or foreign"), QStringLiteral("count below loss"),
            QStringLiteral("count above table"), QStringLiteral("needs conversion"),
            QStringLiteral("lost, leaves whole"), QStringLiteral("other")};
}

QString classOf(const QString &fault)
{
    const QStringList classes = faultClasses();
    if (fault.contains(QStringLiteral(" holds ")))
        return classes.at(0);
    if (fault.contains(QStringLiteral(", not named")) || fault.contains(QStringLiteral(" rows, named with")))
        return classes.at(1);
    if (fault.contains(QStringLiteral(" rows lost of ")))
        return classes.at(2);
    if (fault.contains(QStringLiteral("asks to be converted")))
        return classes.at(3);
    if (fault.contains(QStringLiteral("none of its leaves damaged")))
        return classes.at(4);
    return classes.at(5);
}

// The cases that fail for faults of the repair not mended yet, by the tag of
// their row, each with the fault in plain words.
const QHash<QString, QString> &faultsNotMendedYet()
{
    static const QHash<QString, QString> faults;
    return faults;
}

// Marks the case as failing for a fault not mended yet, where it is listed.
void expectFaultsNotMendedYet()
{
    const QString known = faultsNotMendedYet().value(QString::fromUtf8(QTest::currentDataTag()));
    if (!known.isEmpty())
        QEXPECT_FAIL("", qPrintable(known), Abort);
}

} // namespace

class tst_RepairOverDamages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss_data();
    void repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss();
    void repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss_data();
    void repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss();
    void aRepairMakesTheIndexesTheFileLacks();
    void cleanupTestCase();

private:
    // Repairs the damaged file at `path` (a copy of the fixture whose
    // `changed` pages were damaged) and tells what went wrong, one text a
    // fault; `headerDamaged` where the file's own header is, `pagesWhole`
    // where every page is whole (a refusal is then a fault).
    QStringList faultsOfRepair(const QString &path, const QList<int> &changed, bool headerDamaged,
                               bool pagesWhole) const;
    // Counts a case of the longer sweep by its faults, and keeps the damaged
    // file of one with faults in the folder named, with the line that repeats it.
    void keepFaults(const QByteArray &damaged, const QStringList &faults);
    // What the rows of a repaired file show against the file as it was, one
    // text a fault: rows kept that are not their table's own, or altered and
    // not named (lost or to check), losses the report does not name or
    // counts short, counts above what a table held,
    // and rows lost from a table none of whose leaves or overflow pages was
    // among the `changed` pages.
    QStringList faultsOfRows(const QString &path, const RepairReport &report,
                             const QList<int> &changed,
                             const QHash<QString, QSet<qint64>> &valuesAlone) const;
    // The rows, table by table, of which the damage changed bytes of values
    // alone, in the part of the row on its leaf (a NULL, 0 or 1 held in the
    // type alone too) or on its overflow pages: nothing tells such a row from a whole one where no
    // index holds the value, and it may be kept as it reads.
    QHash<QString, QSet<qint64>> valuesAloneChanged(const QByteArray &damaged,
                                                    const QList<int> &changed) const;
    // The cell of the fixture whose overflow chain holds `page`.
    std::optional<FilePages::Cell> overflowOwner(int page) const;

    TestHome m_home;
    TestShare m_share; // of the sweeps' cases, where CTest runs them in shares
    QString m_fixture;
    QByteArray m_bytes; // the fixture's
    QByteArray m_older; // the fixture's before its last writes, which a lost write puts back
    std::unique_ptr<FilePages> m_pages;
    QHash<QString, Rows> m_rows; // the fixture's rows, table by table
    // The place of each of a table's rows among them, by its values alone.
    QHash<QString, QHash<QByteArray, qsizetype>> m_places;
    QHash<QByteArray, QString> m_owner; // the table a row of the fixture stands in

    // A longer sweep, run by scripts/repair_sweep.sh: another file, seed or
    // number of cases, each fault kept with its damaged file and counted, not failed.
    struct LongSweep
    {
        QString file;   // VANTREL_SWEEP_FILE: the sound file to damage
        QString faults; // VANTREL_SWEEP_FAULTS: the folder the reproducers go to
        quint32 seed;   // VANTREL_SWEEP_SEED
        int cases;      // VANTREL_SWEEP_CASES: of each kind of damage on each kind of page
        // Cases and faults by class, by kind of damage and kind of page.
        QMap<std::pair<QString, QString>, QMap<QString, int>> table;
        // How long each repair took, in milliseconds, with its case.
        mutable QList<std::pair<double, QString>> repairTimes;
    };
    LongSweep m_sweep;
};

// A new file as the program makes it, with what a coach puts in: a team of
// thirty athletes with a book of five templates each and 2,000 results, a
// ranking group with a measure and a reading of each athlete, and a report
// template whose page holds a card too long for one page of the file, and
// the free pages of a second card taken out. The file as it stood before its
// last results were entered is kept too, for the lost writes.
void tst_RepairOverDamages::initTestCase()
{
    m_sweep.file = qEnvironmentVariable("VANTREL_SWEEP_FILE");
    m_sweep.faults = qEnvironmentVariable("VANTREL_SWEEP_FAULTS");
    m_sweep.seed = qEnvironmentVariable("VANTREL_SWEEP_SEED", QString::number(SweepSeed)).toUInt();
    m_sweep.cases =
        qEnvironmentVariable("VANTREL_SWEEP_CASES", QString::number(CasesOfEachKind)).toInt();
    m_fixture = m_home.file(QStringLiteral("coached.mdb"));
    if (!m_sweep.file.isEmpty())
        QVERIFY(QFile::copy(m_sweep.file, m_fixture));
    else
        QCOMPARE(CreateDefaultDatabase(m_fixture), 0);
    if (!m_sweep.file.isEmpty()) {
        // The file as it was given is the older state; the later writes add
        // results and move a few to another sheet.
        m_older = FileBytes::of(m_fixture);
        const auto db = KilledChild::openAsTheProgram(m_fixture);
        Transaction later(*db);
        db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) SELECT "
                    "HistorySheetID, HistoryDate, HistoryValue FROM History ORDER BY HistoryID "
                    "DESC LIMIT 93");
        db->execute("UPDATE History SET HistorySheetID = (SELECT SheetID FROM Sheets WHERE SheetID "
                    "<> History.HistorySheetID LIMIT 1) WHERE HistoryID % 997 = 5");
        later.commit();
    } else {
        const auto db = KilledChild::openAsTheProgram(m_fixture);
        std::optional<Transaction> filling(std::in_place, *db);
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
        // The older state of the file: all but the last 93 results, a few
        // of them on the next sheet; the later writes add those results and
        // move these to their own sheets.
        const auto wrongSheet = [](int i) { return i % 173 == 7; };
        for (int i = 0; i < 2000; ++i) {
            if (i == 2000 - 93) {
                filling->commit();
                m_older = FileBytes::of(m_fixture);
                filling.emplace(*db);
                for (int moved = 0; moved < i; ++moved) {
                    if (wrongSheet(moved))
                        db->execute("UPDATE History SET HistorySheetID = ? WHERE HistoryID = ?",
                                    {1 + moved % 150, moved + 1});
                }
            }
            db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                        "VALUES (?, date('2026-01-01', ? || ' days'), ?)",
                        {1 + (i + (wrongSheet(i) && i < 2000 - 93 ? 1 : 0)) % 150, i / 150,
                         50 + i % 37});
        }
        db->execute("INSERT INTO Workouts (WorkoutDescription, WorkoutSportID) VALUES "
                    "('Testing Day', 1)");
        QString card;
        for (int line = 1; card.size() < 7000; ++line)
            card += QStringLiteral("Line %1: [Log:Strength:Bench Press] [Log:Strength:Squat]\\par ")
                        .arg(line);
        db->execute("INSERT INTO Pages (PageWorkoutID, PageDescription, PageNumber, "
                    "PageSheetContents) VALUES (?, 'Card', 1, ?)",
                    {db->lastInsertId(), card});
        // A second card, taken out again: its pages stay in the file, free.
        db->execute("INSERT INTO Pages (PageWorkoutID, PageDescription, PageNumber, "
                    "PageSheetContents) VALUES (1, 'Draft', 2, ?)",
                    {card.repeated(2)});
        db->execute("DELETE FROM Pages WHERE PageDescription = 'Draft'");
        filling->commit();
    }
    InitDatabaseSchema();
    m_bytes = FileBytes::of(m_fixture);
    m_pages = std::make_unique<FilePages>(m_fixture);
    m_rows = TableRows::of(m_fixture, ExpectedTableNames());
    for (auto table = m_rows.cbegin(); table != m_rows.cend(); ++table) {
        QHash<QByteArray, qsizetype> &places = m_places[table.key()];
        for (const QByteArray &row : table.value()) {
            m_owner.insert(row, table.key());
            places.insert(row, places.size());
        }
    }
    if (m_sweep.file.isEmpty()) {
        QVERIFY(m_rows.value("History").size() == 2000 && m_rows.value("Pages").size() > 3);
        QVERIFY(!m_pages->pagesOf(FilePages::Part::Free).isEmpty());
    }
}

void tst_RepairOverDamages::repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("random"); // the page random, else 64 bytes of 0xff at 8
    QTest::addColumn<int>("from");    // where in the page the damage begins
    for (int page = 1; page <= m_pages->count(); ++page) {
        const FilePages::Page what = m_pages->page(page);
        const QString kind = what.tree.isEmpty()
                                 ? FilePages::nameOf(what.part)
                                 : what.tree + ' ' + FilePages::nameOf(what.part);
        for (const bool random : {false, true}) {
            if (m_share.takesNext())
                QTest::addRow("page %d (%s), %s", page, qPrintable(kind),
                              random ? "all random" : "0xff at 8")
                    << page << random << 0;
        }
    }
    // The first page's tree below the file's header, which the damages above
    // break first.
    for (const bool random : {false, true}) {
        if (m_share.takesNext())
            QTest::addRow("page 1 (catalogue), %s below the file's header",
                          random ? "all random" : "0xff at 8")
                << 1 << random << 100;
    }
}

// The damaged file is repaired, or refused and left as it was. A repaired
// file opens as the program opens it, without asking to be converted; the
// damaged one is kept beside it as it was; each table keeps only its own
// rows as they were, and every table that lost rows, or kept one damaged, is
// named with at least as many rows as it lost and no more than it held. A
// file the repair finds sound is left as it was, and SQLite's own check must
// find it whole too.
void tst_RepairOverDamages::repairOfADamagedPageKeepsOnlyTrueRowsAndNamesEveryLoss()
{
    QFETCH(int, page);
    QFETCH(bool, random);
    QFETCH(int, from);
    const QTemporaryDir folder(m_home.file(QStringLiteral("case-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("coached.mdb"));
    QVERIFY(QFile::copy(m_fixture, path));
    if (random)
        PageDamage::overwriteRandomly(path, page, m_pages->pageSize(), quint32(page), from);
    else
        PageDamage::overwriteCellPointers(path, page, m_pages->pageSize(), from);
    const QStringList faults = faultsOfRepair(path, {page}, page == 1 && from == 0, false);
    expectFaultsNotMendedYet();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_RepairOverDamages::repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("part");
    QTest::addColumn<quint32>("seed");
    quint32 seed = m_sweep.seed;
    for (const PageDamage::Kind kind : PageDamage::allKinds()) {
        QList<FilePages::Part> parts = PageDamage::partsOf(kind);
        if (parts.isEmpty())
            parts = {FilePages::Part::Free}; // the file's end: any part does
        for (const FilePages::Part part : std::as_const(parts)) {
            QSet<QByteArray> made;
            for (int i = 0; i < m_sweep.cases; ++i, seed += 7919) {
                // A case is kept where the file has a page for it, and once.
                QByteArray file = m_bytes;
                QRandomGenerator random(seed);
                if (PageDamage::damage(file, *m_pages, kind, part, random, m_older).isEmpty() ||
                    made.contains(file))
                    continue;
                made.insert(file);
                if (!m_share.takesNext())
                    continue;
                const QString where = PageDamage::partsOf(kind).isEmpty()
                                          ? PageDamage::placeOf(kind)
                                          : FilePages::nameOf(part);
                QTest::addRow("%s, %s, seed %u", qPrintable(PageDamage::nameOf(kind)),
                              qPrintable(where), seed)
                    << int(kind) << int(part) << seed;
            }
        }
    }
    if (!m_sweep.file.isEmpty() || !m_sweep.faults.isEmpty())
        return;
    // Cases a longer sweep found faults in: a column type changed by a bit
    // of the table definitions, values alone changed by a bit, a page of
    // zeros put in before the last page of a row's overflow chain, and a
    // History leaf put back to the older state beside a damaged leaf of one
    // of its indexes (the 93 results added since lost without a word).
    struct Found
    {
        PageDamage::Kind kind;
        FilePages::Part part;
        quint32 seed;
    };
    for (const Found &found : {Found{PageDamage::Kind::BitFlips, FilePages::Part::CatalogueLeaf, 1603880},
                               Found{PageDamage::Kind::BitFlips, FilePages::Part::TableLeaf, 1722665},
                               Found{PageDamage::Kind::BitFlips, FilePages::Part::TableLeaf, 1746422},
                               Found{PageDamage::Kind::PagePutIn, FilePages::Part::Free, 4704754},
                               Found{PageDamage::Kind::LostWriteBesideIndexDamage,
                                     FilePages::Part::IndexLeaf, 285153},
                               Found{PageDamage::Kind::LostWriteBesideIndexDamage,
                                     FilePages::Part::IndexLeaf, 332667}}) {
        if (!m_share.takesNext())
            continue;
        QTest::addRow("%s, %s, seed %u, found by a longer sweep",
                      qPrintable(PageDamage::nameOf(found.kind)),
                      qPrintable(PageDamage::partsOf(found.kind).isEmpty()
                                     ? PageDamage::placeOf(found.kind)
                                     : FilePages::nameOf(found.part)),
                      found.seed)
            << int(found.kind) << int(found.part) << found.seed;
    }
}

// Each kind of damage, on each kind of page it can be made on, checked as
// above.
void tst_RepairOverDamages::repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss()
{
    QFETCH(int, kind);
    QFETCH(int, part);
    QFETCH(quint32, seed);
    const QTemporaryDir folder(m_home.file(QStringLiteral("case-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("coached.mdb"));
    QByteArray file = m_bytes;
    QRandomGenerator random(seed);
    const QList<int> changed =
        PageDamage::damage(file, *m_pages, PageDamage::Kind(kind), FilePages::Part(part), random,
                           m_older);
    QVERIFY(FileBytes::write(path, file));
    const QStringList faults =
        faultsOfRepair(path, changed, file.left(100) != m_bytes.left(100),
                       PageDamage::pagesStayWhole(PageDamage::Kind(kind)));
    if (!m_sweep.faults.isEmpty()) {
        keepFaults(file, faults);
        return;
    }
    expectFaultsNotMendedYet();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A repaired file whose definitions of an index and a key were lost with a
// page opens without the conversion question: the repair makes them as the
// conversion does, and says so.
void tst_RepairOverDamages::aRepairMakesTheIndexesTheFileLacks()
{
    if (!m_share.isFirst())
        QSKIP("run by the first share of the cases");
    const QTemporaryDir folder(m_home.file(QStringLiteral("case-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("coached.mdb"));
    QVERIFY(QFile::copy(m_fixture, path));
    QVERIFY(!DropIndexes(path, QStringLiteral("Measures")).isEmpty());
    QVERIFY(!whyItDoesNotOpen(path).isEmpty()); // as the lost definitions leave it
    int sheetsLeaf = 0;
    for (const int page : m_pages->pagesOf(FilePages::Part::TableLeaf)) {
        if (m_pages->page(page).table == QLatin1String("Sheets"))
            sheetsLeaf = page;
    }
    QVERIFY(sheetsLeaf > 0);
    PageDamage::overwriteCellPointers(path, sheetsLeaf, m_pages->pageSize(), 0);
    const ProgramRepair repair = RepairForTheProgram(path);
    QVERIFY(repair.repair.report.rebuilt);
    QCOMPARE(whyItDoesNotOpen(path), QString());
    QCOMPARE(repair.indexesMade, QStringList{QStringLiteral("Measures")});
}

void tst_RepairOverDamages::keepFaults(const QByteArray &damaged, const QStringList &faults)
{
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QStringList parts = tag.split(QStringLiteral(", "));
    QMap<QString, int> &row = m_sweep.table[{parts.value(0), parts.value(1)}];
    ++row[QString()];
    QSet<QString> classes;
    for (const QString &fault : faults)
        classes.insert(classOf(fault));
    for (const QString &c : std::as_const(classes))
        ++row[c];
    if (faults.isEmpty())
        return;
    // The damaged file, and the line that repeats the case on it.
    const QDir folder(m_sweep.faults);
    QString name = tag;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QVERIFY(FileBytes::write(folder.filePath(name + QStringLiteral(".mdb")), damaged));
    QFile list(folder.filePath(QStringLiteral("faults.txt")));
    QVERIFY(list.open(QIODevice::Append | QIODevice::Text));
    list.write(QStringLiteral("%1.mdb: %2\n  VANTREL_SWEEP_FILE='%3' VANTREL_SWEEP_SEED=%4 "
                              "VANTREL_SWEEP_CASES=%5 %6 tst_repairoverdamages "
                              "'repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss:%7'\n")
                   .arg(name, faults.join(QStringLiteral("; ")), m_sweep.file)
                   .arg(m_sweep.seed)
                   .arg(m_sweep.cases)
                   .arg(QCoreApplication::applicationFilePath(), tag)
                   .toUtf8());
}

void tst_RepairOverDamages::cleanupTestCase()
{
    if (m_sweep.faults.isEmpty())
        return;
    const QStringList classes = faultClasses();
    QString text = QStringLiteral("%1 | %2 | %3").arg(QStringLiteral("damage"), -26).arg(
        QStringLiteral("page"), -18).arg(QStringLiteral("cases"), 5);
    for (const QString &c : classes)
        text += QStringLiteral(" | ") + c;
    QMap<QString, int> total;
    for (auto row = m_sweep.table.cbegin(); row != m_sweep.table.cend(); ++row) {
        text += QStringLiteral("\n%1 | %2 | %3")
                    .arg(row.key().first, -26)
                    .arg(row.key().second, -18)
                    .arg(row.value().value(QString()), 5);
        total[QString()] += row.value().value(QString());
        for (const QString &c : classes) {
            text += QStringLiteral(" | %1").arg(row.value().value(c), int(c.size()));
            total[c] += row.value().value(c);
        }
    }
    text += QStringLiteral("\n%1 | %2 | %3").arg(QStringLiteral("all"), -26).arg(QString(), -18).arg(
        total.value(QString()), 5);
    for (const QString &c : classes)
        text += QStringLiteral(" | %1").arg(total.value(c), int(c.size()));
    std::printf("%s\n", qPrintable(text));
    // The repairs' times, for the figures of a longer sweep on a larger file.
    QList<std::pair<double, QString>> times = m_sweep.repairTimes;
    if (!times.isEmpty()) {
        std::sort(times.begin(), times.end());
        std::printf("repair time: median %.0f ms, longest %.0f ms (%s), over %d repairs\n",
                    times.at(times.size() / 2).first, times.constLast().first,
                    qPrintable(times.constLast().second), int(times.size()));
    }
}

QStringList tst_RepairOverDamages::faultsOfRepair(const QString &path, const QList<int> &changed,
                                                  bool headerDamaged, bool pagesWhole) const
{
    const QByteArray damaged = FileBytes::of(path);
    ProgramRepair repair;
    QElapsedTimer timer;
    timer.start();
    const int error = errorNumberOf([&] { repair = RepairForTheProgram(path); });
    m_sweep.repairTimes.append(
        {timer.nsecsElapsed() / 1e6, QString::fromUtf8(QTest::currentDataTag())});

    QStringList faults;
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (error != 0 || !repair.repair.report.rebuilt) {
        // Refused as beyond saving (or, its header gone, as no file of this
        // program), or found sound: left as it was, with nothing beside it.
        if (error != 0 && (pagesWhole || (error != DbErrors::Damaged &&
                                          !(error == DbErrors::UnrecognizedFormat && headerDamaged))))
            faults << QStringLiteral("refused with error %1").arg(error);
        if (FileBytes::of(path) != damaged)
            faults << QStringLiteral("the file was changed");
        if (left != QStringList{QStringLiteral("coached.mdb")})
            faults << QStringLiteral("left beside it: ") + left.join(QStringLiteral(", "));
        if (error == 0 && !sqliteFindsItWhole(path))
            faults << QStringLiteral("found sound, though SQLite's own check finds damage");
        return faults;
    }
    const QString kept = repair.repair.report.keptCopy;
    if (QFileInfo(kept).absolutePath() != folder ||
        !kept.endsWith(QStringLiteral("coached_damaged.mdb")))
        faults << QStringLiteral("the damaged file was kept as ") + kept;
    else if (FileBytes::of(kept) != damaged)
        faults << QStringLiteral("the kept copy differs from the damaged file");
    if (left.size() != 2)
        faults << QStringLiteral("left beside it: ") + left.join(QStringLiteral(", "));
    if (const QString why = whyItDoesNotOpen(path); !why.isEmpty())
        faults << QStringLiteral("the repaired file does not open: ") + why;
    faults += faultsOfRows(path, repair.repair.report, changed, valuesAloneChanged(damaged, changed));
    return faults;
}

QHash<QString, QSet<qint64>>
tst_RepairOverDamages::valuesAloneChanged(const QByteArray &damaged, const QList<int> &changed) const
{
    QHash<QString, QSet<qint64>> rows;
    const int size = m_pages->pageSize();
    for (const int page : changed) {
        const FilePages::Page what = m_pages->page(page);
        const qsizetype start = qsizetype(page - 1) * size;
        if (damaged.size() < start + size)
            continue;
        if (what.part == FilePages::Part::Overflow) {
            // An overflow page changed past its link to the next page holds
            // values alone where the row's header lies whole on its leaf:
            // nothing in the file tells it either, unless it is a copy of
            // another page (which the repair names).
            const QByteArrayView now(damaged.constData() + start, size);
            if (damaged.mid(start, 4) != m_bytes.mid(start, 4))
                continue;
            bool copy = false;
            for (int other = 1; other <= m_pages->count() && !copy; ++other)
                copy = other != page &&
                       now == QByteArrayView(damaged.constData() + qsizetype(other - 1) * size, size);
            if (copy)
                continue;
            if (const std::optional<FilePages::Cell> owner = overflowOwner(page);
                owner && owner->headerEnd >= 0 && owner->headerEnd <= owner->localEnd)
                rows[what.table].insert(owner->key);
            continue;
        }
        if (what.part != FilePages::Part::TableLeaf)
            continue;
        for (const FilePages::Cell &cell : m_pages->cellsOf(m_bytes, page)) {
            if (cell.headerEnd < 0 || cell.localEnd < cell.headerEnd)
                continue;
            const auto differs = [&](qsizetype from, qsizetype to) {
                return damaged.mid(from, to - from) != m_bytes.mid(from, to - from);
            };
            // A type of the header that tells a value alone (NULL, 0 or 1,
            // the types without bytes) changed into another of them is a
            // value changed; so is a type changed into another of as many
            // bytes that a column may hold alike (a text read as bytes of the
            // same length, a real read as an integer of the same eight bytes).
            bool typesOfValuesAlone = true;
            bool valueType = false;
            qsizetype at = cell.recordAt;
            FilePages::varint(m_bytes, at);
            while (at < cell.headerEnd && typesOfValuesAlone) {
                const qsizetype type = at;
                FilePages::varint(m_bytes, at);
                if (!differs(type, at))
                    continue;
                const auto withoutBytes = [](char byte) {
                    return byte == 0 || byte == 8 || byte == 9;
                };
                const auto alike = [](char was, char is) {
                    const auto eightBytes = [](char byte) { return byte == 6 || byte == 7; };
                    return (eightBytes(was) && eightBytes(is)) ||
                           (quint8(was) >= 12 && quint8(is) >= 12 &&
                            quint8(was) / 2 == quint8(is) / 2);
                };
                typesOfValuesAlone =
                    at == type + 1 && quint8(damaged.at(type)) < 0x80 &&
                    ((withoutBytes(m_bytes.at(type)) && withoutBytes(damaged.at(type))) ||
                     alike(m_bytes.at(type), damaged.at(type)));
                valueType = true;
            }
            if (typesOfValuesAlone && (valueType || differs(cell.headerEnd, cell.localEnd)) &&
                !differs(cell.pointerAt, cell.pointerAt + 2) && !differs(cell.at, cell.recordAt) &&
                !differs(cell.recordAt, cell.recordAt + 1))
                rows[what.table].insert(cell.key);
        }
    }
    return rows;
}

std::optional<FilePages::Cell> tst_RepairOverDamages::overflowOwner(int page) const
{
    const QString table = m_pages->page(page).table;
    for (const int leaf : m_pages->pagesOf(FilePages::Part::TableLeaf)) {
        if (m_pages->page(leaf).table != table)
            continue;
        for (const FilePages::Cell &cell : m_pages->cellsOf(m_bytes, leaf)) {
            if (cell.overflowAt < 0)
                continue;
            qsizetype link = cell.overflowAt;
            for (int steps = 0; steps < m_pages->count(); ++steps) {
                const int next = int(qFromBigEndian<quint32>(m_bytes.constData() + link));
                if (next == page)
                    return cell;
                if (next <= 0 || next > m_pages->count())
                    break;
                link = qsizetype(next - 1) * m_pages->pageSize();
            }
        }
    }
    return std::nullopt;
}

QStringList tst_RepairOverDamages::faultsOfRows(const QString &path,
                                                const RepairReport &report,
                                                const QList<int> &changed,
                                                const QHash<QString, QSet<qint64>> &valuesAlone) const
{
    // The tables whose rows lie on a page that was changed.
    QSet<QString> touched;
    for (const int page : changed) {
        const FilePages::Page what = m_pages->page(page);
        if (what.part == FilePages::Part::TableLeaf || what.part == FilePages::Part::Overflow)
            touched.insert(what.table);
    }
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
    // A preconfigured template whose values alone the damage changed, kept
    // as it read, is written again in its current form by the program's list
    // (told among what was put back), under a new key: the row is the
    // template's own, no loss. Rows keyed by a column of their own begin
    // with that key (its kind and eight bytes).
    constexpr qsizetype KeyBytes = 9;
    for (auto table = others.begin(); table != others.end(); ++table) {
        const Rows &had = m_rows.value(table.key());
        const QSet<qint64> altered = valuesAlone.value(table.key());
        for (auto row = table->begin(); row != table->end();) {
            const auto own = std::find_if(altered.cbegin(), altered.cend(), [&](qint64 key) {
                const QByteArray was = had.value(key);
                return !had.contains(row.key()) && !table->contains(key) && was.size() > KeyBytes &&
                       was.mid(KeyBytes) == row->mid(KeyBytes);
            });
            if (own == altered.cend()) {
                ++row;
                continue;
            }
            kept[table.key()].setBit(m_places.value(table.key()).value(had.value(*own)));
            row = table->erase(row);
        }
    }
    QStringList faults;
    const QHash<QString, qint64> named = namedLosses(report);
    QHash<QString, qint64> toCheck;
    for (const RowsToCheck &rows : report.toCheck)
        toCheck.insert(rows.table, rows.rows);
    for (const QString &table : ExpectedTableNames()) {
        // Another table's rows, its own damaged (under its key, with other
        // values), or rows of no table.
        QMap<QString, qint64> strays;
        qint64 damagedRows = 0;
        qint64 unknownRows = 0;
        qint64 keptAsTheyRead = 0; // of the rows whose values alone were changed
        const Rows other = others.value(table);
        for (auto row = other.cbegin(); row != other.cend(); ++row) {
            if (const QString owner = m_owner.value(row.value()); !owner.isEmpty())
                ++strays[owner];
            else if (valuesAlone.value(table).contains(row.key()))
                ++keptAsTheyRead;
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
        // A row kept as the table holds it that an index lists otherwise (a
        // leaf put back to an older state of the file) is named to check.
        if (damagedRows > 0 && !isNamed && toCheck.value(table) < damagedRows)
            faults << QStringLiteral("%1 holds %2 of its rows damaged, not named")
                          .arg(table)
                          .arg(damagedRows);
        if (unknownRows > 0 && !isNamed)
            faults << QStringLiteral("%1 holds %2 rows of no table, not named")
                          .arg(table)
                          .arg(unknownRows);
        const qint64 had = kept.value(table).size();
        // A row kept under its key with other values and named to check is
        // the table's, kept as it reads; it is no loss.
        const qint64 lost = had - kept.value(table).count(true) - keptAsTheyRead -
                            std::min(damagedRows, toCheck.value(table));
        if (named.value(table) > had)
            faults << QStringLiteral("%1 named with %2 rows lost of %3")
                          .arg(table)
                          .arg(named.value(table))
                          .arg(had);
        if (lost == 0)
            continue;
        if (!touched.contains(table))
            faults << QStringLiteral("%1 lost %2 of %3 rows, none of its leaves damaged")
                          .arg(table)
                          .arg(lost)
                          .arg(had);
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
