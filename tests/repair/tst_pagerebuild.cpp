// Repair of a file SQLite can no longer read or rebuild: a new file as the
// program makes it, damaged as disks damage files, is rebuilt with the
// expected tables and the rows its pages still hold.

#include "common/DatabasePassword.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "files/DefaultDatabase.h"
#include "repair/PageReader.h"
#include "repair/PageRebuild.h"
#include "schema/DatabaseCheck.h"
#include "schema/DatabaseSchema.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeProgressSink.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"
#include "support/PageDamage.h"
#include "support/TableRows.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using TableRows::Rows;

// Every row of every expected table, read past the engine.
QHash<QString, Rows> allRows(const QString &path)
{
    return TableRows::of(path, ExpectedTableNames());
}

// What a repair that was to lose `count` rows of `table`, keep every other row
// as it was and name those rows as lost did otherwise; empty where it did just that.
QString otherThanRowsLost(const QString &table, qsizetype count, const QHash<QString, Rows> &before,
                          const QHash<QString, Rows> &after, const RepairReport &report)
{
    for (const QString &name : ExpectedTableNames()) {
        const Rows &had = before.value(name);
        const Rows &has = after.value(name);
        for (auto row = has.cbegin(); row != has.cend(); ++row) {
            if (had.value(row.key()) != row.value())
                return name + QStringLiteral(": a row not as it was");
        }
        if (has.size() != had.size() - (name == table ? count : 0))
            return QStringLiteral("%1: %2 rows of %3").arg(name).arg(has.size()).arg(had.size());
    }
    if (report.lost.size() != 1 || report.lost.first().table != table ||
        report.lost.first().rows != count)
        return QStringLiteral("not named as %1 rows lost").arg(count);
    return {};
}

// What a repair kept or lost without a word: a row not as it was under its
// key, or a table short of rows that the report does not name with as many
// rows or an unknown number; or a table named with more rows lost than it
// held. Empty where there is none.
QString unnamedLoss(const QHash<QString, Rows> &before, const QHash<QString, Rows> &after,
                    const RepairReport &report)
{
    QHash<QString, qint64> named;
    for (const LostRows &lost : report.lost)
        named.insert(lost.table, lost.rows);
    for (const QString &table : ExpectedTableNames()) {
        const Rows &had = before.value(table);
        const Rows &has = after.value(table);
        for (auto row = has.cbegin(); row != has.cend(); ++row) {
            if (had.value(row.key()) != row.value())
                return table + QStringLiteral(": a row not as it was");
        }
        if (named.value(table) > had.size())
            return QStringLiteral("%1: named with %2 rows lost of %3")
                .arg(table)
                .arg(named.value(table))
                .arg(had.size());
        if (has.size() < had.size() &&
            !(named.contains(table) &&
              (named.value(table) < 0 || named.value(table) >= had.size() - has.size())))
            return QStringLiteral("%1: %2 rows of %3, not named")
                .arg(table)
                .arg(has.size())
                .arg(had.size());
    }
    return {};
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

// The pages of a table, index or the catalogue ("sqlite_schema").
QList<int> pagesOf(const QString &path, const QString &name)
{
    QList<int> pages;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT pageno FROM dbstat WHERE name = ?1 ORDER BY path", -1, &st,
                       nullptr);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(st, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        pages.append(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return pages;
}

// The overflow pages of a table that hold a run of one letter (a row's long
// text of that letter), in the order of their chains.
QList<int> overflowPagesOf(const QString &path, const QString &table, char letter, int pageSize)
{
    const QByteArray file = FileBytes::of(path);
    const QByteArray run(64, letter);
    QList<int> pages;
    for (const int page : pagesOf(path, table)) {
        if (file.mid(qsizetype(page - 1) * pageSize + 4, run.size()) == run)
            pages.append(page);
    }
    return pages;
}

// Where the cells of a leaf page (not the first page) start in the file.
QList<qsizetype> cellsOf(const QByteArray &file, int page, int pageSize)
{
    const qsizetype at = qsizetype(page - 1) * pageSize;
    QList<qsizetype> cells;
    const int count = qFromBigEndian<quint16>(file.constData() + at + 3);
    for (int i = 0; i < count; ++i)
        cells.append(at + qFromBigEndian<quint16>(file.constData() + at + 8 + 2 * i));
    return cells;
}

// Where the record of a small row (payload size and key of one byte each) starts.
qsizetype recordOf(const QByteArray &file, qsizetype cell)
{
    return quint8(file.at(cell)) < 0x80 && quint8(file.at(cell + 1)) < 0x80 ? cell + 2 : -1;
}

std::unique_ptr<Database> openWithPassword(const QString &path)
{
    Database::OpenOptions options;
    options.password = DatabasePassword();
    return Database::open(path, options);
}

// The leaf pages of a table or index, in key order.
QList<int> leafPagesOf(const QString &path, const QString &name)
{
    QList<int> pages;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER "
                       "BY path",
                       -1, &st, nullptr);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(st, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        pages.append(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return pages;
}

// The index of a table whose first column is `column`; empty where none is.
QString indexOn(const QString &path, const QString &table, const QString &column)
{
    return openWithPassword(path)
        ->openRecordset("SELECT l.name FROM pragma_index_list(?) AS l, pragma_index_info(l.name) "
                        "AS i WHERE i.seqno = 0 AND i.name = ?",
                        {table, column})
        .value(0)
        .toString();
}

// The last page of an index's second level, below its first page; 0 where
// it has fewer than three levels.
int lastInnerPageOf(const QString &path, const QString &index)
{
    const auto db = openWithPassword(path);
    const QList<PageDamage::Leaf> inner = PageDamage::innerPagesOf(*db, index);
    return inner.size() > 1 ? inner.last().page : 0;
}

// Reads a variable-length number of a page at `at`, moving past it.
quint64 varintAt(const QByteArray &file, qsizetype &at)
{
    quint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        const quint8 byte = quint8(file.at(at++));
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (byte < 0x80)
            break;
    }
    return value;
}

// A record's place in the file: where each type of its header lies, and
// where each value starts; types of one byte only.
struct RecordAt
{
    QList<qsizetype> types;
    QList<qsizetype> values;
};
RecordAt recordAt(const QByteArray &file, qsizetype at)
{
    RecordAt record;
    const qsizetype start = at;
    const qsizetype end = start + qsizetype(varintAt(file, at));
    qsizetype value = end;
    while (at < end) {
        const quint8 type = quint8(file.at(at));
        record.types.append(at++);
        record.values.append(value);
        value +=
            type >= 12 ? (type - 12) / 2 : QList<int>{0, 1, 2, 3, 4, 6, 8, 8, 0, 0}.value(type);
    }
    return record;
}

// The first entry of a leaf of an index of sheets whose sheet's number takes
// one byte and whose key two; none where no entry is so.
std::optional<RecordAt> sheetEntryOf(const QByteArray &file, int leaf, int pageSize)
{
    for (const qsizetype cell : cellsOf(file, leaf, pageSize)) {
        qsizetype at = cell;
        varintAt(file, at);
        const RecordAt record = recordAt(file, at);
        if (record.types.size() == 2 && file.at(record.types.at(0)) == 1 &&
            file.at(record.types.at(1)) == 2)
            return record;
    }
    return std::nullopt;
}

// Adds a report template's page whose text is one letter `length` times over;
// returns its key.
qint64 addLongPage(const QString &path, const QString &description, QChar letter, int length)
{
    const auto db = openWithPassword(path);
    db->execute("INSERT INTO Pages (PageWorkoutID, PageDescription, PageSheetContents) VALUES (1, "
                "?, ?)",
                {description, QString(length, letter)});
    return db->lastInsertId();
}

// Runs statements on the file through a connection of its own, without the
// engine's settings (secure_delete among them); false when one fails.
bool runPastTheEngine(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    const bool ran = sqlite3_open(QFile::encodeName(path).constData(), &raw) == SQLITE_OK &&
                     sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return ran;
}

// Damages the page of a closed file that holds a table's definition ("overflow":
// the catalogue's overflow page) as a failing disk does: its cell pointers
// overwritten or, where `fewerCells`, its count of cells four short, so that
// SQLite reads the leaf without an error and without its last four cells.
// False when there is no such page.
bool damageCatalogue(const QString &path, const QString &holds, bool fewerCells = false)
{
    int page = 0;
    int pageSize = 0;
    {
        Database::OpenOptions options;
        options.password = DatabasePassword();
        auto db = Database::open(path, options);
        page = holds == "overflow" ? PageDamage::catalogueOverflowPage(*db)
                                   : PageDamage::catalogueLeafOf(*db, holds);
        pageSize = PageDamage::pageSize(*db);
    }
    if (page <= 1)
        return false;
    if (!fewerCells) {
        PageDamage::overwriteCellPointers(path, page, pageSize);
        return true;
    }
    QByteArray file = FileBytes::of(path);
    char *count = file.data() + qsizetype(page - 1) * pageSize + 3;
    const quint16 cells = qFromBigEndian<quint16>(count);
    if (cells <= 4)
        return false;
    qToBigEndian<quint16>(cells - 4, count);
    return FileBytes::write(path, file);
}

// Flips one bit of a letter of History's column "HistoryValue" in its stored
// definition: "HistoryWalue", or where `caseOnly`, "Historyvalue". No index
// names the column, so SQLite finds the file whole all the same.
bool damageColumnName(QByteArray &file, bool caseOnly)
{
    const qsizetype history = file.indexOf("CREATE TABLE \"History\"");
    const qsizetype column = file.indexOf("\"HistoryValue\"", history);
    if (history < 0 || column < history)
        return false;
    file[column + 8] = char(file.at(column + 8) ^ (caseOnly ? 0x20 : 0x01));
    return true;
}

// Runs History's columns "HistoryValue" and "HistoryBadTest" together, as
// two changed bytes of its stored definition do: the quote before the first
// doubled, the one after the second a digit. SQLite reads the definition as
// one column of an empty name in place of the two, and finds the file whole.
bool runColumnsTogether(QByteArray &file)
{
    const qsizetype history = file.indexOf("CREATE TABLE \"History\"");
    const qsizetype first = file.indexOf(" \"HistoryValue\"", history);
    const qsizetype second = file.indexOf("\"HistoryBadTest\"", history);
    if (history < 0 || first < history || second < first)
        return false;
    file[first] = '"';
    file[second + 15] = '2';
    return true;
}

// Flips one bit of the last letter of History's table name in the row of its
// definition ("Historx"), which names it twice besides (SQLite passes over
// it in a repair).
bool damageDefinedTableName(QByteArray &file)
{
    const qsizetype row = file.indexOf("tableHistoryHistory");
    if (row < 0)
        return false;
    const qsizetype last = row + qsizetype(qstrlen("tableHistoryHistory")) - 1;
    file[last] = char(file.at(last) ^ 0x01);
    return true;
}

// Runs History's columns "HistorySheetID" and "HistoryDate" together, as one
// bit of the comma between them does (a form feed): SQLite reads the second
// as words of the first one's type, "INTEGER "HistoryDate" DATETIME", and
// finds the file whole.
bool runColumnsTogetherAtAComma(QByteArray &file)
{
    const qsizetype history = file.indexOf("CREATE TABLE \"History\"");
    const qsizetype comma = file.indexOf("INTEGER, \"HistoryDate\"", history);
    if (history < 0 || comma < history)
        return false;
    file[comma + 7] = char(file.at(comma + 7) ^ 0x20);
    return true;
}

// Flips one bit of the type of History's definition row: "tablE". SQLite
// reads the table by its statement all the same, and finds the file whole;
// asked for its tables, it lists no History.
bool damageDefinitionType(QByteArray &file)
{
    const qsizetype row = file.indexOf("tableHistoryHistory");
    if (row < 0)
        return false;
    file[row + 4] = char(file.at(row + 4) ^ 0x20);
    return true;
}

// The names of each table's columns in the file, in order.
QHash<QString, QStringList> columnNames(const QString &path)
{
    const auto db = openWithPassword(path);
    QHash<QString, QStringList> names;
    for (const QString &table : ExpectedTableNames()) {
        for (const FieldDef &field : db->tableDef(table).fields)
            names[table].append(field.name);
    }
    return names;
}

// What a repair gave, to be compared between runs: the report (but for the
// name of the kept copy) and every row of the repaired file.
QByteArray outcomeOf(const ExpectedTablesRepair &repair, const QString &path)
{
    QByteArray text = QByteArray::number(repair.report.rebuilt) +
                      QByteArray::number(repair.tablesMadeAnew) + ' ' +
                      QByteArray::number(repair.unidentifiedRows) + '\n';
    for (const LostRows &lost : repair.report.lost)
        text += "lost " + lost.table.toUtf8() + ' ' + QByteArray::number(lost.rows) + '\n';
    text += "renumbered " + repair.report.renumbered.join(' ').toUtf8() + '\n';
    const QHash<QString, Rows> tables = allRows(path);
    for (const QString &table : ExpectedTableNames()) {
        const Rows &rows = tables.value(table);
        QList<qint64> keys = rows.keys();
        std::sort(keys.begin(), keys.end());
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const qint64 key : std::as_const(keys))
            digest.addData(QByteArray(QByteArray::number(key) + rows.value(key)));
        text += table.toUtf8() + ' ' + QByteArray::number(rows.size()) + ' ' +
                digest.result().toHex().left(16) + '\n';
    }
    return text;
}

// A repair and its outcome written to a file; the failure's number instead
// when it failed.
int repairAndWriteOutcome(const QString &path, const QString &outcome)
{
    QByteArray text;
    try {
        text = outcomeOf(RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()),
                         path);
    } catch (const NumberedError &e) {
        text = "failed " + QByteArray::number(e.number());
    }
    return FileBytes::write(outcome, text) ? 0 : 1;
}

// A copy of a file in the test's folder, owner-only; empty when it could not be made.
QString copyOf(const QString &file, const TestHome &home, const QString &name)
{
    const QString path = home.file(name);
    if (!QFile::copy(file, path))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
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
    void freePageNumbersPastTheFileAreNotGathered();
    void everyFailureOfSqliteGoesOnToTheRebuildFromPages_data();
    void everyFailureOfSqliteGoesOnToTheRebuildFromPages();
    void definitionsBeyondTheFirstPageAreUsedAndRowsPlacedOneByOne();
    void rowsOfFreedPagesDoNotComeBack();
    void fileWhoseHashReadsWholeButDoesNotMatchIsLeftAsItWas();
    void rowsOfTablesOfOneShapeGoBackToTheirOwnTables_data();
    void rowsOfTablesOfOneShapeGoBackToTheirOwnTables();
    void childPointerToAnotherTablesLeafDoesNotMoveItsRows_data();
    void childPointerToAnotherTablesLeafDoesNotMoveItsRows();
    void childPointerToALeafThatDoesNotBelongLeavesEveryRowInItsTable_data();
    void childPointerToALeafThatDoesNotBelongLeavesEveryRowInItsTable();
    void liveRowsKeepTheirOverflowPagesBesideStaleCopiesOfThem();
    void rowsThatFitTwoTablesAlikeAreLeftOutWithBothNamed_data();
    void rowsThatFitTwoTablesAlikeAreLeftOutWithBothNamed();
    void damagedCatalogueEndsInAFileThatOpensWithEveryTable_data();
    void damagedCatalogueEndsInAFileThatOpensWithEveryTable();
    void rebuildFromPagesGivesItsProgressAgainWhileItWorks();
    void repairGivesTheSameOutcomeWhateverRanBeforeIt_data();
    void repairGivesTheSameOutcomeWhateverRanBeforeIt();
    void rowWhoseOverflowChainIsBrokenIsLeftOutAndNamed_data();
    void rowWhoseOverflowChainIsBrokenIsLeftOutAndNamed();
    void rowDamagedWithoutAnErrorIsLeftOutAndNamed_data();
    void rowDamagedWithoutAnErrorIsLeftOutAndNamed();
    void cellWhoseLengthRunsOverItsKeyLeavesNoRowUnderTheKeyItNames();
    void overflowPageCopiedOverAnotherRowsIsNamedToCheck_data();
    void overflowPageCopiedOverAnotherRowsIsNamedToCheck();
    void rowItsTableRefusesIsLeftOutAloneAndNamed_data();
    void rowItsTableRefusesIsLeftOutAloneAndNamed();
    void damagedIndexEntryCostsNoRow_data();
    void damagedIndexEntryCostsNoRow();
    void twoCellsEveryIndexAgreesWithUnderOneKeyAreBothLeftOut_data();
    void twoCellsEveryIndexAgreesWithUnderOneKeyAreBothLeftOut();
    void lostLeafIsCountedWithoutTheKeysOfAnIndexWhosePageIsDamaged_data();
    void lostLeafIsCountedWithoutTheKeysOfAnIndexWhosePageIsDamaged();
    void rowsOfTablesKeyedBySqliteAloneStayInTheirOwnTables_data();
    void rowsOfTablesKeyedBySqliteAloneStayInTheirOwnTables();
    void pageTwoChainsLeadToIsTheChainsWhoseLengthFitsItsRow_data();
    void pageTwoChainsLeadToIsTheChainsWhoseLengthFitsItsRow();
    void rowWithABrokenOverflowChainDoesNotReadFromThePages_data();
    void rowWithABrokenOverflowChainDoesNotReadFromThePages();
    void tablesWhoseDefinitionsNameOneFirstPageKeepOnlyTheirOwnRows();
    void tablesAreSaidToBeMadeAnewOnlyWhereSqliteCouldNotReadTheirDefinitions_data();
    void tablesAreSaidToBeMadeAnewOnlyWhereSqliteCouldNotReadTheirDefinitions();
    void leafWhoseTypeByteAloneIsDamagedKeepsItsRows_data();
    void leafWhoseTypeByteAloneIsDamagedKeepsItsRows();
    void interiorPageOfAnotherTableLeavesEveryRowInItsOwnTable_data();
    void interiorPageOfAnotherTableLeavesEveryRowInItsOwnTable();
    void tornPageGivesOnlyWholeRowsAndCountsTheRest_data();
    void tornPageGivesOnlyWholeRowsAndCountsTheRest();
    void rowWhoseHeaderRunsOnToItsOverflowPageIsKept();
    void damagedByteOfReservedSpaceInTheHeaderCostsNoRow_data();
    void damagedByteOfReservedSpaceInTheHeaderCostsNoRow();
    void headerFieldThePagesContradictCostsNoRow_data();
    void headerFieldThePagesContradictCostsNoRow();
    void headerFieldsThePagesAgreeWithAreReadAsTheyStand();
    void pagesShiftedByAPageCutOutOrPutInAreReadWhereTheyStand_data();
    void pagesShiftedByAPageCutOutOrPutInAreReadWhereTheyStand();
    void pathWithDotDotAfterALinkedFolderRebuildsTheFileItLeadsTo();
    void lostWriteOfALeafIsToldBesideADamagedIndex_data();
    void lostWriteOfALeafIsToldBesideADamagedIndex();
    void rowOfThePagesAnIndexListsOtherwiseIsLeftOut();
    void leafHalfOfWhoseRowsTwoIndexesListOtherwiseIsItsTables();
    void tablesTheCheckStoppedBeforeAreComparedWithTheirIndexes();
    void strayLeafGivesOnlyRowsOfKeysItsTableLost();

private:
    // Repairs a damaged copy of the new file and checks what every repair
    // must give: the damaged file kept as it was, a file that opens with the
    // database password and passes the integrity check, owner-only.
    ExpectedTablesRepair repairChecked(const QString &path);
    // A copy of the file with many rows of History, owner-only; empty when
    // it could not be made.
    QString copyOfHistory(const TestHome &home, const QString &name) const;
    // A copy of the new file with a team of 30 athletes: a book of every
    // log for each (`logs` logs of `skills` skills each), a sheet of every
    // skill of the book's log with a History row on it, and two measures
    // with a reading each for each athlete. Empty when it could not be made.
    QString copyWithTeam(const TestHome &home, int logs, int skills) const;
    // Repairs the damaged file as repairChecked does; what it did not keep
    // of the rows it had `before`, every one in its own table: empty where
    // it kept them all and left no row unidentified or undecided (and, where
    // `noneNamed`, named no table as having lost rows).
    QString lossAfterRepair(const QString &path, const QHash<QString, Rows> &before,
                            bool noneNamed = false);

    QTemporaryDir m_dir;
    QString m_new;     // a new file with a few rows in several tables
    QString m_history; // the same with many rows of History
    QString m_coached; // a new file with thirty athletes and their History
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
    db.reset();
    // The same with enough History for leaves under an interior page.
    m_history = m_dir.filePath(QStringLiteral("history.mdb"));
    QVERIFY(QFile::copy(m_new, m_history));
    db = Database::open(m_history, options);
    Transaction tx(*db);
    for (int i = 0; i < 1500; ++i)
        db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                    "VALUES (?, '2026-03-01', ?)",
                    {1 + i % 3, i});
    tx.commit();
    db.reset();
    // A new file as a coach fills it: thirty athletes with a log group of
    // five templates each, and their History.
    m_coached = m_dir.filePath(QStringLiteral("coached.mdb"));
    QCOMPARE(CreateDefaultDatabase(m_coached), 0);
    db = Database::open(m_coached, options);
    Transaction filling(*db);
    db->execute("INSERT INTO Programs (ProgramDescription, ProgramExpanded) VALUES ('North', 1)");
    db->execute("INSERT INTO Sports (SportDescription, SportProgramID) VALUES ('Football', 1)");
    db->execute("INSERT INTO Positions (PositionSportID, PositionDescription) VALUES (1, 'Guard')");
    db->execute("INSERT INTO Bars (BarProgramID, BarDescription) VALUES (1, 'Olympic')");
    db->execute("INSERT INTO Teams (TeamDescription, TeamSportID) VALUES ('Varsity', 1)");
    db->execute("INSERT INTO Logs (LogDescription, LogSportID) VALUES ('Strength', 1)");
    db->execute("INSERT INTO Rankings (RankingDescription, RankingSportID) VALUES ('Power', 1)");
    for (int a = 1; a <= 30; ++a) {
        db->execute("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, AthleteLastName, "
                    "AthleteDOB, AthleteWeight) VALUES (1, 'Ann', ?, '2009-02-03', 61.5)",
                    {QStringLiteral("Athlete %1").arg(a)});
        const qint64 athlete = db->lastInsertId();
        db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, 1)", {athlete});
        const qint64 book = db->lastInsertId();
        for (int s = 1; s <= 5; ++s)
            db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, ?)", {book, s});
    }
    for (int i = 0; i < 2000; ++i)
        db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                    "VALUES (?, date('2026-01-01', ? || ' days'), ?)",
                    {1 + i % 150, i / 150, 50 + i % 37});
    filling.commit();
    db.reset();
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

QString tst_PageRebuild::copyOfHistory(const TestHome &home, const QString &name) const
{
    return copyOf(m_history, home, name);
}

ExpectedTablesRepair tst_PageRebuild::repairChecked(const QString &path)
{
    const QByteArray damaged = FileBytes::of(path);
    ExpectedTablesRepair repair;
    const int error = errorNumberOf(
        [&] { repair = RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); });
    if (error != 0)
        qWarning("the repair failed with %d", error);
    if (!repair.report.rebuilt || FileBytes::of(repair.report.keptCopy) != damaged ||
        !ownerOnly(path) || !ownerOnly(repair.report.keptCopy))
        qWarning("the repair did not rebuild the file and keep the damaged one");
    Database::OpenOptions options;
    options.password = DatabasePassword();
    const int opened = errorNumberOf([&] {
        auto db = Database::open(path, options);
        if (!db->hasPassword() ||
            db->openRecordset("PRAGMA integrity_check").value(0).toString() != "ok")
            throw NumberedError(0, {}, {});
    });
    if (opened != 0)
        qWarning("the repaired file does not open with its password and pass the check");
    return error == 0 && opened == 0 && repair.report.rebuilt ? repair : ExpectedTablesRepair{};
}

// A free-page list of a hostile file that names pages far past its end.
void tst_PageRebuild::freePageNumbersPastTheFileAreNotGathered()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("hostile.mdb"));
    constexpr int PageSize = 512;
    constexpr int Pages = 4;
    QByteArray file(Pages * PageSize, '\0');
    const auto put32 = [&file](qsizetype at, quint32 v) { qToBigEndian(v, file.data() + at); };
    file.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    qToBigEndian(quint16(PageSize), file.data() + 16);
    file[18] = file[19] = 1;
    file[21] = 64, file[22] = 32, file[23] = 32;
    put32(28, Pages);
    put32(32, 2); // the first trunk page
    put32(56, 1);
    const qsizetype trunk = PageSize;
    put32(trunk + 4, 120);
    for (int i = 0; i < 120; ++i)
        put32(trunk + 8 + 4 * i, i % 3 == 0 ? 1000000 + quint32(i) : i % 3 == 1 ? 0 : 3);
    QVERIFY(FileBytes::write(path, file));

    PageReader reader;
    QVERIFY(reader.open(path));
    const QSet<quint32> outside = reader.pagesOutsideTrees();
    QCOMPARE(outside, QSet<quint32>({2, 3}));
}

void tst_PageRebuild::everyFailureOfSqliteGoesOnToTheRebuildFromPages_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("shortOf"); // the one table that may lack rows
    QTest::addColumn<bool>("exact");      // rows saved are the rows as they were
    QTest::newRow("a letter of a stored definition") << "definition"
                                                     << "" << true;
    QTest::newRow("a letter of a column's name") << "column"
                                                 << "" << true;
    QTest::newRow("the case of a letter of a column's name") << "column case"
                                                             << "" << true;
    QTest::newRow("two columns run together by a quote") << "columns together"
                                                         << "" << true;
    QTest::newRow("two columns run together by a comma") << "columns at a comma"
                                                         << "" << true;
    QTest::newRow("the type of a table's definition row") << "table type"
                                                          << "" << true;
    // With a stored definition damaged as above, so that the rebuild from
    // pages reads the definitions.
    QTest::newRow("a letter of a table's name in its definition's row") << "table name"
                                                                        << "" << true;
    QTest::newRow("two rows under one key") << "key"
                                            << "History" << true;
    QTest::newRow("the password's page unreadable") << "password page"
                                                    << "" << true;
    QTest::newRow("a damaged password hash") << "hash"
                                             << "" << true;
    // Both leaves lead to the long text's overflow pages: the copy, read
    // where the password is looked for, does not take them from its row.
    QTest::newRow("the password's page overwritten by a copy of a leaf of a long text")
        << "password copy"
        << "" << true;
    QTest::newRow("cut short within a page") << "cut"
                                             << "*" << true;
    QTest::newRow("random bytes changed, seed 1") << "flips 1"
                                                  << "*" << false;
    QTest::newRow("random bytes changed, seed 2") << "flips 2"
                                                  << "*" << false;
}

void tst_PageRebuild::everyFailureOfSqliteGoesOnToTheRebuildFromPages()
{
    QFETCH(QString, damage);
    QFETCH(QString, shortOf);
    QFETCH(bool, exact);
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    if (damage == "password copy")
        addLongPage(path, QStringLiteral("Long"), QLatin1Char('L'), 9000);
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> catalogue = pagesOf(path, QStringLiteral("sqlite_schema"));
    const QList<int> history = pagesOf(path, QStringLiteral("History"));
    const int passwordPage = pagesOf(path, QStringLiteral("_vantrel_password")).value(0);
    QByteArray file = FileBytes::of(path);
    if (damage == "definition" || damage == "table name") {
        const qsizetype skills = file.indexOf("CREATE TABLE \"Skills\"");
        const qsizetype word = file.indexOf("AUTOINCREMENT", skills);
        QVERIFY(skills > 0 && word > skills);
        file[word + 12] = 'D';
        if (damage == "table name")
            QVERIFY(damageDefinedTableName(file));
    } else if (damage == "columns together") {
        QVERIFY(runColumnsTogether(file));
    } else if (damage == "columns at a comma") {
        QVERIFY(runColumnsTogetherAtAComma(file));
    } else if (damage == "table type") {
        QVERIFY(damageDefinitionType(file));
    } else if (damage.startsWith("column")) {
        QVERIFY(damageColumnName(file, damage.endsWith("case")));
    } else if (damage == "key") {
        // The second row of the table's first leaf takes the first one's key.
        const QList<qsizetype> cells = cellsOf(file, history.at(1), m_pageSize);
        QVERIFY(cells.size() > 2 && recordOf(file, cells.at(0)) > 0 &&
                recordOf(file, cells.at(1)) > 0);
        file[cells.at(1) + 1] = file.at(cells.at(0) + 1);
    } else if (damage == "password page") {
        QVERIFY(passwordPage > 1);
        file.replace(qsizetype(passwordPage - 1) * m_pageSize, m_pageSize,
                     QByteArray(m_pageSize, '\xff'));
    } else if (damage == "password copy") {
        // The last leaf of Pages holds the long text's row, the last added.
        const QList<int> leaves = leafPagesOf(path, QStringLiteral("Pages"));
        const int leaf = leaves.isEmpty() ? 0 : leaves.last();
        QVERIFY(passwordPage > 1 && leaf > 1);
        QVERIFY(!overflowPagesOf(path, QStringLiteral("Pages"), 'L', m_pageSize).isEmpty());
        file.replace(qsizetype(passwordPage - 1) * m_pageSize, m_pageSize,
                     file.mid(qsizetype(leaf - 1) * m_pageSize, m_pageSize));
    } else if (damage == "hash") {
        const qsizetype hash = file.indexOf("$argon2id$", qsizetype(passwordPage - 1) * m_pageSize);
        QVERIFY(hash > 0);
        file.replace(hash + 40, 6, QByteArray(6, '\xff'));
    } else if (damage == "cut") {
        file.truncate(file.size() * 6 / 10 + 1234);
    } else {
        QRandomGenerator random(damage.back().digitValue());
        const qsizetype from = m_pageSize;
        for (int i = 0; i < 200; ++i) {
            qsizetype at = 0;
            do
                at = from + qsizetype(random.bounded(int(file.size() - from)));
            while (catalogue.contains(int(at / m_pageSize) + 1));
            file[at] = char(file.at(at) ^ (1 << random.bounded(8)));
        }
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    // Every table is made with the program's own columns.
    QCOMPARE(columnNames(path), columnNames(m_history));
    const QHash<QString, Rows> after = allRows(path);
    qint64 saved = 0;
    for (const QString &table : ExpectedTableNames()) {
        const Rows &had = before.value(table);
        const Rows &has = after.value(table);
        saved += has.size();
        if (!exact)
            continue;
        for (auto row = has.cbegin(); row != has.cend(); ++row)
            QVERIFY2(had.value(row.key()) == row.value(), qPrintable(table));
        // Of two rows under one key that every index lists alike, neither
        // is kept: nothing tells which is the row's own.
        if (shortOf == table)
            QCOMPARE(has.size(), had.size() - (damage == "key" ? 2 : 1));
        else if (shortOf != "*")
            QVERIFY2(has.size() == had.size(), qPrintable(table));
    }
    QVERIFY(saved > 0);
}

// Page 1 no longer reads as a b-tree page: the catalogue's other pages still
// give every table's definition. A row of History that fits no column of it
// is left out and counted; the rest of History is kept.
void tst_PageRebuild::definitionsBeyondTheFirstPageAreUsedAndRowsPlacedOneByOne()
{
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    QCOMPARE(int(file.at(100)), 5); // the catalogue has pages beneath the first
    file[100] = 0;
    // One row's record made one of as many nulls as History has columns, and one more.
    const QList<int> history = pagesOf(path, QStringLiteral("History"));
    const qsizetype record = recordOf(file, cellsOf(file, history.at(1), m_pageSize).at(3));
    QVERIFY(record > 0);
    const qsizetype columns =
        ExpectedTableDefs().at(ExpectedTableNames().indexOf("History")).fields.size();
    file[record] = char(columns + 2);
    file.replace(record + 1, columns + 1, QByteArray(columns + 1, '\0'));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QVERIFY(repair.tablesMadeAnew);
    const QString other =
        otherThanRowsLost(QStringLiteral("History"), 1, before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
    QCOMPARE(repair.unidentifiedRows, 0);
}

// Rows deleted without being overwritten (by a program that did not ask for
// it) stay on freed pages. With the list of free pages lost, those pages are
// stray: their rows neither come back nor win over the rows History holds.
void tst_PageRebuild::rowsOfFreedPagesDoNotComeBack()
{
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    QVERIFY(runPastTheEngine(path, "PRAGMA secure_delete=OFF; DELETE FROM History WHERE "
                                   "HistoryID BETWEEN 200 AND 900; UPDATE History SET "
                                   "HistoryValue = -1 WHERE HistoryID > 1200"));
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    QVERIFY(qFromBigEndian<quint32>(file.constData() + 36) > 0); // pages were freed
    file.replace(32, 8, QByteArray(8, '\0'));                    // the list of free pages lost
    file[100] = 0;
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QCOMPARE(after.value("History").size(), before.value("History").size());
    QVERIFY(after.value("History") == before.value("History"));
    QCOMPARE(repair.unidentifiedRows, 0);
}

// A stored hash that reads whole is another password's: the file is not
// this program's to open, and stays as it was.
void tst_PageRebuild::fileWhoseHashReadsWholeButDoesNotMatchIsLeftAsItWas()
{
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("other.mdb"));
    QVERIFY(!path.isEmpty());
    {
        Database::OpenOptions options;
        options.password = DatabasePassword();
        auto db = Database::open(path, options);
        db->changePassword(DatabasePassword(), QStringLiteral("another"));
    }
    QByteArray file = FileBytes::of(path);
    file[100] = 0;
    QVERIFY(FileBytes::write(path, file));

    QCOMPARE(errorNumberOf(
                 [&] { RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); }),
             DbErrors::NotValidPassword);
    QCOMPARE(FileBytes::of(path), file);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"other.mdb"});
}

QString tst_PageRebuild::copyWithTeam(const TestHome &home, int logs, int skills) const
{
    const QString path = copyOf(m_new, home, QStringLiteral("team.mdb"));
    if (path.isEmpty())
        return {};
    const auto db = openWithPassword(path);
    Transaction tx(*db);
    for (int a = 0; a < 27; ++a)
        db->execute("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, AthleteLastName) "
                    "VALUES (1, 'Ben', ?)",
                    {QStringLiteral("Runner %1").arg(a)});
    const QList<qint64> athletes = [&db] {
        QList<qint64> keys;
        for (Recordset rs = db->openRecordset("SELECT AthleteID FROM Athletes"); !rs.eof();
             rs.moveNext())
            keys.append(rs.value(0).toLongLong());
        return keys;
    }();
    QList<qint64> logKeys;
    QHash<qint64, QList<qint64>> skillsOf;
    for (int l = 0; l < logs; ++l) {
        db->execute("INSERT INTO Logs (LogDescription, LogSportID) VALUES (?, 1)",
                    {QStringLiteral("Log %1").arg(l)});
        const qint64 log = db->openRecordset("SELECT max(LogID) FROM Logs").value(0).toLongLong();
        logKeys.append(log);
        for (int s = 0; s < skills; ++s) {
            db->execute("INSERT INTO Skills (SkillDescription, SkillLogID) VALUES (?, ?)",
                        {QStringLiteral("Skill %1").arg(s), log});
            skillsOf[log].append(
                db->openRecordset("SELECT max(SkillID) FROM Skills").value(0).toLongLong());
        }
    }
    for (int r = 0; r < 2; ++r)
        db->execute("INSERT INTO Rankings (RankingDescription, RankingSportID) VALUES (?, 1)",
                    {QStringLiteral("Ranking %1").arg(r)});
    const qint64 lowestRanking =
        db->openRecordset("SELECT min(RankingID) FROM Rankings").value(0).toLongLong();
    for (const qint64 athlete : athletes) {
        for (const qint64 log : std::as_const(logKeys)) {
            db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, ?)",
                        {athlete, log});
            const qint64 book =
                db->openRecordset("SELECT max(BookID) FROM Books").value(0).toLongLong();
            for (const qint64 skill : skillsOf.value(log)) {
                db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, ?)",
                            {book, skill});
                db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                            "VALUES ((SELECT max(SheetID) FROM Sheets), '2026-03-02', ?)",
                            {book % 97});
            }
        }
        for (int r = 0; r < 2; ++r) {
            db->execute("INSERT INTO Measures (MeasureAthleteID, MeasureRankingID) VALUES (?, ?)",
                        {athlete, lowestRanking + r});
            db->execute("INSERT INTO Readings (ReadingMeasureID, ReadingComponentID, "
                        "ReadingTeamTotal) VALUES ((SELECT max(MeasureID) FROM Measures), 1, ?)",
                        {athlete * 1.5});
        }
    }
    tx.commit();
    return path;
}

namespace {

// The damage a failing disk leaves in a page: 64 bytes of 0xff from its ninth byte on.
void damagePage(QByteArray &file, int page, int pageSize)
{
    file.replace(qsizetype(page - 1) * pageSize + 8, 64, QByteArray(64, '\xff'));
}

// Makes SQLite fail on the file's definitions: a letter of one of them changed.
bool damageDefinitionOfSkills(QByteArray &file)
{
    const qsizetype skills = file.indexOf("CREATE TABLE \"Skills\"");
    const qsizetype word = file.indexOf("AUTOINCREMENT", skills);
    if (skills < 0 || word < skills)
        return false;
    file[word + 12] = 'D';
    return true;
}

// Makes a table's definition in the catalogue name the first page `now`
// instead of `was`, in the bytes the number takes: its record holds its type,
// name and table name, then the first page in one byte (up to 127) or two.
bool nameFirstPage(QByteArray &file, const QString &table, int was, int now)
{
    const qsizetype at = file.indexOf(QByteArray("table" + table.toUtf8() + table.toUtf8()));
    if (at < 0)
        return false;
    char *number = file.data() + at + 5 + 2 * table.size();
    if (was < 128) {
        if (quint8(*number) != was || now >= 128)
            return false;
        *number = char(now);
    } else {
        if (qFromBigEndian<quint16>(number) != was || now >= 32768)
            return false;
        qToBigEndian(quint16(now), number);
    }
    return true;
}

// Where the pointer to a child of an interior page lies in the file.
qsizetype childPointerAt(const QByteArray &file, int page, int pageSize, int child)
{
    const qsizetype start = qsizetype(page - 1) * pageSize;
    const qsizetype header = start + (page == 1 ? 100 : 0);
    if (child == qFromBigEndian<quint16>(file.constData() + header + 3))
        return header + 8;
    return start + qFromBigEndian<quint16>(file.constData() + header + 12 + 2 * child);
}

// The lowest and highest key a child of an interior page may hold.
std::pair<qint64, qint64> keysOfChild(PageReader &reader, int page, int child)
{
    const PageReader::Page interior = reader.parse(page);
    return {child == 0 ? std::numeric_limits<qint64>::min() : *interior.keys.at(child - 1) + 1,
            child + 1 < interior.children.size() ? *interior.keys.at(child)
                                                 : std::numeric_limits<qint64>::max()};
}

// The lowest and highest key of a leaf's rows.
std::pair<qint64, qint64> keysOfLeaf(PageReader &reader, int leaf)
{
    std::pair<qint64, qint64> keys{std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<qint64>::min()};
    for (const auto &row : reader.leafShapes(leaf)) {
        if (!row)
            continue;
        keys.first = std::min(keys.first, row->first);
        keys.second = std::max(keys.second, row->first);
    }
    return keys;
}

} // namespace

QString tst_PageRebuild::lossAfterRepair(const QString &path, const QHash<QString, Rows> &before,
                                         bool noneNamed)
{
    const ExpectedTablesRepair repair = repairChecked(path);
    if (!repair.report.rebuilt)
        return QStringLiteral("not rebuilt");
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &table : ExpectedTableNames()) {
        if (before.value(table) != after.value(table))
            return QStringLiteral("%1: %2 of %3")
                .arg(table)
                .arg(after.value(table).size())
                .arg(before.value(table).size());
    }
    if (noneNamed && !repair.report.lost.isEmpty())
        return QStringLiteral("%1 named with %2 rows lost")
            .arg(repair.report.lost.first().table)
            .arg(repair.report.lost.first().rows);
    if (!repair.report.undecided.isEmpty())
        return QStringLiteral("%1 rows fit %2 alike")
            .arg(repair.report.undecided.first().rows)
            .arg(repair.report.undecided.first().tables.join(' '));
    return repair.unidentifiedRows == 0
               ? QString()
               : QStringLiteral("%1 rows unidentified").arg(repair.unidentifiedRows);
}

// Books, Sheets and Measures store rows of one shape (a key and two
// references). Where their definitions or their first pages are lost, or
// Books' definition names the first page of Sheets (a page neither's then),
// their pages are told apart by the keys each table has lost and by what the
// rows refer to: each row goes back to its own table, and none is left out.
// Where the stored next numbers do not all read, none of them bounds a
// table's keys: Books' number damaged lower than its keys costs it no row,
// and no table is named as having lost rows.
void tst_PageRebuild::rowsOfTablesOfOneShapeGoBackToTheirOwnTables_data()
{
    QTest::addColumn<int>("logs");
    QTest::addColumn<QString>("damage");
    QTest::newRow("one leaf each, the definitions lost") << 1 << "definitions";
    QTest::newRow("many leaves each, the definitions lost") << 20 << "definitions";
    QTest::newRow("the first pages of Books and Sheets lost") << 20 << "roots";
    QTest::newRow("Books' definition names Sheets' first page") << 20 << "one first page";
    QTest::newRow("Books' stored next number lowered, another unreadable, from the pages")
        << 20 << "sequences";
}

void tst_PageRebuild::rowsOfTablesOfOneShapeGoBackToTheirOwnTables()
{
    QFETCH(int, logs);
    QFETCH(QString, damage);
    TestHome home;
    const QString path = copyWithTeam(home, logs, 3);
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    if (damage == "definitions") {
        const int page = int(file.indexOf("CREATE TABLE \"Books\"") / m_pageSize) + 1;
        QVERIFY(pagesOf(path, QStringLiteral("sqlite_schema")).contains(page));
        QVERIFY(file.mid(qsizetype(page - 1) * m_pageSize, m_pageSize)
                    .contains("CREATE TABLE \"Sheets\""));
        damagePage(file, page, m_pageSize);
    } else if (damage == "sequences") {
        // Books' number of two bytes loses its high byte; another table's row
        // no longer decodes (its header longer than its record).
        bool lowered = false;
        bool broken = false;
        for (const qsizetype cell :
             cellsOf(file, pagesOf(path, QStringLiteral("sqlite_sequence")).value(0), m_pageSize)) {
            qsizetype record = cell;
            varintAt(file, record);
            varintAt(file, record);
            const RecordAt r = recordAt(file, record);
            if (r.types.size() != 2)
                continue;
            const QByteArray name = file.mid(r.values.at(0), r.values.at(1) - r.values.at(0));
            if (name == "Books" && file.at(r.types.at(1)) == 2) {
                file[r.values.at(1)] = 0;
                lowered = true;
            } else if (!broken && name != "Books") {
                file[record] = 0x7f;
                broken = true;
            }
        }
        QVERIFY(lowered && broken);
        QVERIFY(damageDefinitionOfSkills(file));
    } else if (damage == "one first page") {
        QVERIFY(nameFirstPage(file, QStringLiteral("Books"),
                              pagesOf(path, QStringLiteral("Books")).first(),
                              pagesOf(path, QStringLiteral("Sheets")).first()));
        QVERIFY(damageDefinitionOfSkills(file));
    } else {
        for (const QString &table : {QStringLiteral("Books"), QStringLiteral("Sheets")}) {
            const QList<int> pages = pagesOf(path, table);
            QVERIFY(pages.size() > 2); // a first page above its leaves
            damagePage(file, pages.first(), m_pageSize);
        }
    }
    QVERIFY(FileBytes::write(path, file));

    const QString loss = lossAfterRepair(path, before, damage == "sequences");
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

// A child pointer of Books' first page names a leaf of Sheets: that leaf's
// rows stay Sheets' rows, and the leaf of Books the pointer named before is
// found among the stray pages.
void tst_PageRebuild::childPointerToAnotherTablesLeafDoesNotMoveItsRows_data()
{
    QTest::addColumn<bool>("sameKeys");
    // Else a definition is damaged too, and the file is rebuilt from its pages.
    QTest::addColumn<bool>("throughSqlite");
    QTest::newRow("a leaf of Sheets with keys beyond the child's") << false << false;
    QTest::newRow("a leaf of Sheets with the child's keys") << true << false;
    QTest::newRow("a leaf of Sheets with keys beyond the child's, through SQLite") << false << true;
    QTest::newRow("a leaf of Sheets with the child's keys, through SQLite") << true << true;
}

void tst_PageRebuild::childPointerToAnotherTablesLeafDoesNotMoveItsRows()
{
    QFETCH(bool, sameKeys);
    QFETCH(bool, throughSqlite);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("pointer.mdb"));
    QVERIFY(!path.isEmpty());
    {
        // Rows of the same size in both tables (no 0 or 1, which take no
        // bytes), so that their leaves hold the same keys.
        const auto db = openWithPassword(path);
        Transaction tx(*db);
        for (int a = 0; a < 27; ++a)
            db->execute("INSERT INTO Athletes (AthleteTeamID, AthleteLastName) VALUES (1, 'Ng')");
        for (int i = 1; i < 2000; ++i) {
            db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, 1)", {2 + i % 29});
            db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, 1)",
                        {2 + i % 99});
        }
        tx.commit();
    }
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> books = pagesOf(path, QStringLiteral("Books"));
    const QList<int> sheets = pagesOf(path, QStringLiteral("Sheets"));
    QVERIFY(books.size() > 3 && sheets.size() > 3);
    QByteArray file = FileBytes::of(path);
    // The second cell of Books' first page points to its second leaf.
    const qsizetype root = qsizetype(books.first() - 1) * m_pageSize;
    QCOMPARE(int(file.at(root)), 5);
    const qsizetype cell = root + qFromBigEndian<quint16>(file.constData() + root + 14);
    QCOMPARE(int(qFromBigEndian<quint32>(file.constData() + cell)), books.at(2));
    // The same rows on the leaves of both up to this one: the same keys.
    QCOMPARE(cellsOf(file, sheets.at(2), m_pageSize).size(),
             cellsOf(file, books.at(2), m_pageSize).size());
    qToBigEndian(quint32(sameKeys ? sheets.at(2) : sheets.last()), file.data() + cell);
    QVERIFY(throughSqlite || damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const QString loss = lossAfterRepair(path, before);
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

// A child pointer damaged to name a leaf no other tree leads to: the walk
// takes the leaf only where its keys lie within the child's and its rows fit
// the tree's (a table's, under keys not above its stored next number, or the
// catalogue's). Otherwise the leaf stays its own table's, the leaf the
// pointer named before is found among the stray pages, and every row stays
// in its table.
void tst_PageRebuild::childPointerToALeafThatDoesNotBelongLeavesEveryRowInItsTable_data()
{
    QTest::addColumn<QString>("parent");
    QTest::newRow("History's first child names its last leaf, of keys beyond the child's")
        << "History";
    QTest::newRow("a child of Books names a leaf of History within the child's keys") << "Books";
    QTest::newRow("a child of the catalogue names a leaf of History within its keys")
        << "catalogue";
    QTest::newRow("Books' last child names a leaf of Sheets above Books' stored next number")
        << "Books, last";
}

void tst_PageRebuild::childPointerToALeafThatDoesNotBelongLeavesEveryRowInItsTable()
{
    QFETCH(QString, parent);
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("pointer.mdb"));
    QVERIFY(!path.isEmpty());
    {
        const auto db = openWithPassword(path);
        Transaction tx(*db);
        for (int i = 1; i < 2000; ++i)
            db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, 1)", {1 + i % 3});
        // Sheets' rows are of Books' shape; the last of them keyed above every book.
        for (int i = 1; parent == "Books, last" && i < 3000; ++i)
            db->execute("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, 1)",
                        {1 + i % 3});
        tx.commit();
    }
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> history = pagesOf(path, QStringLiteral("History"));
    QByteArray file = FileBytes::of(path);
    PageReader reader;
    QVERIFY(reader.open(path));
    int page = 0;
    int child = 0;
    int leaf = 0;
    if (parent == "History") {
        page = history.first();
        leaf = history.last();
        QVERIFY(keysOfLeaf(reader, leaf).first > keysOfChild(reader, page, child).second);
    } else if (parent == "Books, last") {
        // The leaf lies within the last child's keys, which have no end: only
        // Books' stored next number tells its rows are not Books'. No other
        // tree leads to it: Sheets' first page is lost.
        page = pagesOf(path, QStringLiteral("Books")).first();
        child = int(reader.parse(page).children.size()) - 1;
        const qint64 books = before.value("Books").size();
        const QList<int> sheets = pagesOf(path, QStringLiteral("Sheets"));
        for (const int p : sheets.mid(1)) {
            if (leaf == 0 && reader.parse(p).kind == PageReader::PageKind::TableLeaf &&
                keysOfLeaf(reader, p).first > books + 10)
                leaf = p;
        }
        QVERIFY(keysOfChild(reader, page, child).first < books);
        damagePage(file, sheets.first(), m_pageSize);
    } else {
        page = parent == "Books" ? pagesOf(path, QStringLiteral("Books")).first() : 1;
        QCOMPARE(reader.parse(page).kind, PageReader::PageKind::TableInterior);
        const qsizetype children = reader.parse(page).children.size();
        for (int c = 0; c < children && leaf == 0; ++c) {
            const auto [low, high] = keysOfChild(reader, page, c);
            for (const int p : history.mid(1)) {
                const auto [first, last] = keysOfLeaf(reader, p);
                if (reader.parse(p).kind == PageReader::PageKind::TableLeaf && first >= low &&
                    last <= high) {
                    leaf = p;
                    child = c;
                    break;
                }
            }
        }
        // No other tree leads to the leaf: History's first page is lost.
        if (parent == "Books")
            damagePage(file, history.first(), m_pageSize);
    }
    QVERIFY(leaf > 0);
    qToBigEndian(quint32(leaf), file.data() + childPointerAt(file, page, m_pageSize, child));
    QVERIFY(damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const QString loss = lossAfterRepair(path, before);
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

// Rows with text on overflow pages, most of them deleted without being
// overwritten: the freed leaves keep stale copies of cells that still lead
// to live rows' overflow pages. With the list of free pages lost, those
// leaves are stray; the live rows keep their pages, and every one is saved.
void tst_PageRebuild::liveRowsKeepTheirOverflowPagesBesideStaleCopiesOfThem()
{
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("pages.mdb"));
    QVERIFY(!path.isEmpty());
    QVERIFY(runPastTheEngine(path, "PRAGMA secure_delete=OFF; BEGIN; WITH RECURSIVE n(i) AS "
                                   "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) INSERT "
                                   "INTO Pages (PageWorkoutID, PageDescription, "
                                   "PageSheetContents) SELECT 1, 'Page ' || i, printf('%.6000c', "
                                   "char(65 + i % 26)) FROM n; COMMIT; DELETE FROM Pages WHERE "
                                   "PageID % 4 <> 0"));
    const QHash<QString, Rows> before = allRows(path);
    QVERIFY(before.value("Pages").size() >= 20);
    QByteArray file = FileBytes::of(path);
    QVERIFY(qFromBigEndian<quint32>(file.constData() + 36) > 0); // pages were freed
    file.replace(32, 8, QByteArray(8, '\0'));                    // the list of free pages lost
    QVERIFY(damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QCOMPARE(after.value("Pages").size(), before.value("Pages").size());
    QVERIFY(after.value("Pages") == before.value("Pages"));
    for (const LostRows &lost : repair.report.lost)
        QVERIFY2(lost.table != "Pages", qPrintable(QString::number(lost.rows)));
}

void tst_PageRebuild::rowsThatFitTwoTablesAlikeAreLeftOutWithBothNamed_data()
{
    QTest::addColumn<bool>("oneFirstPage");
    QTest::newRow("their first pages lost") << false;
    QTest::newRow("Books' definition names Measures' first page") << true;
}

// Books and Measures with the same rows under the same keys, their first
// pages lost or both definitions naming one of them: nothing tells their
// leaves apart, so neither gets them, and the rows left out are named with
// both tables.
void tst_PageRebuild::rowsThatFitTwoTablesAlikeAreLeftOutWithBothNamed()
{
    QFETCH(bool, oneFirstPage);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("alike.mdb"));
    QVERIFY(!path.isEmpty());
    {
        const auto db = openWithPassword(path);
        Transaction tx(*db);
        db->execute("INSERT OR IGNORE INTO Logs (LogID, LogDescription, LogSportID) VALUES (1, "
                    "'Speed', 1)");
        db->execute("INSERT OR IGNORE INTO Rankings (RankingID, RankingDescription, "
                    "RankingSportID) VALUES (1, 'Speed', 1)");
        for (int i = 1; i <= 1000; ++i) {
            if (i > 1)
                db->execute("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, 1)",
                            {1 + (i - 1) % 3});
            db->execute("INSERT INTO Measures (MeasureAthleteID, MeasureRankingID) VALUES (?, 1)",
                        {1 + (i - 1) % 3});
        }
        tx.commit();
    }
    const QHash<QString, Rows> before = allRows(path);
    QCOMPARE(before.value("Books").size(), 1000);
    QByteArray file = FileBytes::of(path);
    const int books = pagesOf(path, QStringLiteral("Books")).first();
    const int measures = pagesOf(path, QStringLiteral("Measures")).first();
    if (oneFirstPage) {
        QVERIFY(nameFirstPage(file, QStringLiteral("Books"), books, measures));
        QVERIFY(damageDefinitionOfSkills(file));
    } else {
        for (const QString &table : {QStringLiteral("Books"), QStringLiteral("Measures")}) {
            const QList<int> pages = pagesOf(path, table);
            QVERIFY(pages.size() > 2);
            damagePage(file, pages.first(), m_pageSize);
        }
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QVERIFY(after.value("Books").isEmpty());
    QVERIFY(after.value("Measures").isEmpty());
    QCOMPARE(repair.report.undecided.size(), 1);
    QCOMPARE(repair.report.undecided.first().rows, 2000);
    QCOMPARE(repair.report.undecided.first().tables, QStringList({"Books", "Measures"}));
}

void tst_PageRebuild::damagedCatalogueEndsInAFileThatOpensWithEveryTable_data()
{
    // What the damaged page of the catalogue holds: its overflow page, or the
    // definition of a table (and those beside it on the same leaf).
    QTest::addColumn<QString>("holds");
    QTest::addColumn<bool>("fewerCells");
    // Whether every table's rows are whole, each on its own page and no
    // other's: nothing is lost, and no table is named.
    QTest::addColumn<bool>("rowsWhole");
    QTest::newRow("the catalogue's overflow page") << "overflow" << false << false;
    QTest::newRow("the leaf with the definitions of Programs to Positions")
        << "Programs" << false << false;
    QTest::newRow("the leaf with the definitions of Logs, Skills and Rankings")
        << "Logs" << false << false;
    QTest::newRow("the leaf of Programs to Positions, four cells short")
        << "Programs" << true << false;
    QTest::newRow("the leaf with the definitions of Tokens, Users and Config")
        << "Users" << false << true;
}

// A damaged page of the catalogue, every data page whole: the repair ends in
// a file that opens as the program opens it, with every expected table; a
// table whose definition is lost is made as the program expects it and gets
// the rows its pages hold, and what cannot be saved is named.
void tst_PageRebuild::rebuildFromPagesGivesItsProgressAgainWhileItWorks()
{
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    const qsizetype historyLeaves = leafPagesOf(path, QStringLiteral("History")).size();
    QVERIFY(historyLeaves > 2);
    QVERIFY(damageCatalogue(path, QStringLiteral("Programs")));
    FakeProgressSink progress;
    const ExpectedTablesRepair repair =
        RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs(), &progress);
    QVERIFY(repair.report.rebuilt);
    // The map of the pages, whose end cannot be told, gives its step again
    // as it reads, so that the window keeps painting. Then each table is
    // counted by the leaves it goes through, and so is each index made once
    // the rows are in; the count never goes back and ends full. The rebuilt
    // file goes to the disk under a step of its own, given again meanwhile.
    const QStringList &steps = progress.steps;
    const qsizetype begun =
        steps.lastIndexOf(QRegularExpression(QStringLiteral("begin [1-9]\\d*")));
    const qsizetype ended = steps.indexOf(QStringLiteral("end"), begun);
    QVERIFY2(begun >= 2 && ended > begun + 1, qPrintable(steps.join(", ")));
    const qsizetype mapped = steps.lastIndexOf(QStringLiteral("begin 0"), begun);
    QVERIFY2(mapped >= 0 && steps.at(mapped + 1) == QStringLiteral("value 0"),
             qPrintable(steps.join(", ")));
    const int maximum = steps.at(begun).section(QLatin1Char(' '), 1).toInt();
    QVERIFY2(maximum >= ExpectedTableDefs().size() + historyLeaves, qPrintable(steps.at(begun)));
    int last = 0;
    for (qsizetype i = begun + 1; i < ended; ++i) {
        const int value = steps.at(i).section(QLatin1Char(' '), 1).toInt();
        QVERIFY2(value >= last, qPrintable(steps.mid(begun).join(", ")));
        last = value;
    }
    QCOMPARE(steps.at(ended - 1), QStringLiteral("value %1").arg(maximum));
    QCOMPARE(steps.mid(ended + 1).join(", ").remove(QStringLiteral(", value 0")),
             QStringLiteral("begin 0, end"));
    QCOMPARE(progress.offThread.load(), 0);
}

void tst_PageRebuild::damagedCatalogueEndsInAFileThatOpensWithEveryTable()
{
    QFETCH(QString, holds);
    QFETCH(bool, fewerCells);
    QFETCH(bool, rowsWhole);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    QVERIFY(damageCatalogue(path, holds, fewerCells));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    {
        // As the program opens a file: the engine's open, then the check
        // that would offer a conversion for a table or column missing.
        auto db = KilledChild::openAsTheProgram(path);
        QString details;
        CheckDatabase(*db, details);
        QVERIFY2(!details.contains("does not exist"), qPrintable(details));
        for (const QString &table : ExpectedTableNames())
            QVERIFY2(db->hasTable(table), qPrintable(table));
    }
    const QHash<QString, Rows> after = allRows(path);
    const QString unnamed = unnamedLoss(before, after, repair.report);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    if (rowsWhole) {
        for (const QString &table : ExpectedTableNames())
            QVERIFY2(after.value(table) == before.value(table), qPrintable(table));
        for (const LostRows &lost : repair.report.lost)
            QFAIL(qPrintable(
                QStringLiteral("%1 named with %2 rows lost").arg(lost.table).arg(lost.rows)));
    }
}

void tst_PageRebuild::repairGivesTheSameOutcomeWhateverRanBeforeIt_data()
{
    QTest::addColumn<QString>("holds");
    QTest::newRow("the leaf with the definitions of Programs to Positions") << "Programs";
    QTest::newRow("the leaf with the definitions of Logs, Skills and Rankings") << "Logs";
}

// The same damaged file repaired as the first repair of a process (a child
// process) and after repairs of other damage in this one: the same report
// and the same rows.
void tst_PageRebuild::repairGivesTheSameOutcomeWhateverRanBeforeIt()
{
    QFETCH(QString, holds);
    TestHome home;
    const QString first = copyOf(m_coached, home, QStringLiteral("first.mdb"));
    QVERIFY(!first.isEmpty() && damageCatalogue(first, holds));
    const QString later = copyOf(first, home, QStringLiteral("later.mdb"));
    QVERIFY(!later.isEmpty());

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString firstOutcome = home.file(QStringLiteral("first.txt"));
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), first, firstOutcome});
    QVERIFY(child.waitForFinished(300000));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(!FileBytes::of(firstOutcome).startsWith("failed"));

    // Other repairs first: a file cut short, and one with a damaged leaf of History.
    const QString cut = copyOf(m_coached, home, QStringLiteral("cut.mdb"));
    QVERIFY(QFile::resize(cut, QFileInfo(cut).size() * 6 / 10));
    const QString leaf = copyOf(m_coached, home, QStringLiteral("leaf.mdb"));
    QVERIFY(!leaf.isEmpty());
    PageDamage::overwriteCellPointers(leaf, pagesOf(leaf, QStringLiteral("History")).value(2),
                                      m_pageSize);
    for (const QString &other : {cut, leaf})
        QVERIFY(repairChecked(other).report.rebuilt);
    const QString laterOutcome = home.file(QStringLiteral("later.txt"));
    QCOMPARE(repairAndWriteOutcome(later, laterOutcome), 0);

    QCOMPARE(FileBytes::of(laterOutcome), FileBytes::of(firstOutcome));
}

void tst_PageRebuild::rowWhoseOverflowChainIsBrokenIsLeftOutAndNamed_data()
{
    QTest::addColumn<bool>("throughSqlite");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("toFreePage"); // else the chain's page random
    QTest::newRow("through SQLite") << true << 1 << false;
    QTest::newRow("rebuilt from pages, a definition damaged too") << false << 1 << false;
    QTest::newRow("through SQLite, a hundred and twenty rows") << true << 120 << false;
    QTest::newRow("through SQLite, the chain begun on a free page") << true << 1 << true;
}

// Report templates' pages of about 7 KB go on to an overflow page each, whose
// number of the next page names no page and whose other bytes are random, or
// a row's first overflow page is a free page. SQLite reads the rows without
// an error (it needs no page after that one); the check of the whole file
// finds the chains broken (the free list is checked there alone). The rows
// are not kept with random bytes or zeros in their text: they are left out
// and counted among the lost rows of Pages, and every other row is kept.
void tst_PageRebuild::rowWhoseOverflowChainIsBrokenIsLeftOutAndNamed()
{
    QFETCH(bool, throughSqlite);
    QFETCH(int, rows);
    QFETCH(bool, toFreePage);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("overflow.mdb"));
    QVERIFY(!path.isEmpty());
    QList<qint64> keys;
    {
        const auto db = openWithPassword(path);
        for (int r = 0; r < rows; ++r) {
            db->execute("INSERT INTO Pages (PageWorkoutID, PageDescription, PageSheetContents) "
                        "VALUES (1, 'Long', ?)",
                        {QString(7000, QLatin1Char('Q'))});
            keys.append(db->lastInsertId());
        }
    }
    // Free pages: those of a longer row, deleted.
    const qint64 freed = addLongPage(path, QStringLiteral("Freed"), QLatin1Char('F'), 20000);
    openWithPassword(path)->execute("DELETE FROM Pages WHERE PageID = ?", {freed});
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> chains = overflowPagesOf(path, QStringLiteral("Pages"), 'Q', m_pageSize);
    QCOMPARE(chains.size(), rows);
    QByteArray file = FileBytes::of(path);
    if (toFreePage) {
        // The cell's number of its first overflow page follows its local bytes.
        QByteArray pointer(4, Qt::Uninitialized);
        qToBigEndian(quint32(chains.first()), pointer.data());
        const qsizetype at = file.indexOf(QByteArray(QByteArray(8, 'Q') + pointer));
        QVERIFY(at > 0);
        const quint32 firstFree = qFromBigEndian<quint32>(file.constData() + 32);
        QVERIFY(firstFree > 0);
        qToBigEndian(firstFree, file.data() + at + 8);
    }
    QRandomGenerator random(65);
    for (const int chain : toFreePage ? QList<int>{} : chains) {
        const qsizetype page = qsizetype(chain - 1) * m_pageSize;
        for (qsizetype i = 4; i < m_pageSize; ++i)
            file[page + i] = char(random.bounded(256));
        qToBigEndian(quint32(0x7fffff00), file.data() + page);
    }
    QVERIFY(throughSqlite || damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.tablesMadeAnew, !throughSqlite);
    const QHash<QString, Rows> after = allRows(path);
    for (const qint64 key : std::as_const(keys))
        QVERIFY(!after.value("Pages").contains(key));
    const QString other =
        otherThanRowsLost(QStringLiteral("Pages"), rows, before, after, repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

void tst_PageRebuild::rowDamagedWithoutAnErrorIsLeftOutAndNamed_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("throughSqlite"); // else a definition is damaged too
    QTest::newRow("a bit of the row's header") << "header" << true;
    QTest::newRow("a bit of an indexed value, on a page with other damage") << "value" << true;
    // Two cells then claim one key, and the row's own goes missing: the row
    // under the key both claim is told by the index of sheets.
    QTest::newRow("a bit of the row's key, naming a later row of its leaf") << "key" << true;
    for (const bool throughSqlite : {true, false}) {
        const char *way = throughSqlite ? "through SQLite" : "from the pages";
        QTest::addRow("a number's type in the header made NULL, %s", way)
            << "type" << throughSqlite;
        QTest::addRow("a mark read as empty bytes, on a leaf whose keys do not ascend, %s", way)
            << "mark" << throughSqlite;
    }
}

// A History row damaged so that SQLite reads it without an error, with other
// values: a bit of its header (its types moved along its columns, a date in
// a number column), a bit of a value an index holds, on a page whose count of
// free bytes is damaged too, or a bit of its key. The check of the whole file
// finds it, though on no cell or on another row's: the row is left out and
// named, and every other row kept. So too a row whose number's type is made
// NULL: SQLite refuses it, and read from the page its values all fit their
// columns, though their types no longer add up to its payload. So too a row
// whose mark (a type of no bytes) reads as bytes of none, on a leaf
// whose first two cells' places are swapped (its keys no longer ascend, its
// rows all whole): no number column holds bytes.
void tst_PageRebuild::rowDamagedWithoutAnErrorIsLeftOutAndNamed()
{
    QFETCH(QString, damage);
    QFETCH(bool, throughSqlite);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("row.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const int column = openWithPassword(path)
                           ->openRecordset("SELECT cid FROM pragma_table_info('History') WHERE "
                                           "name = 'HistorySheetID'")
                           .value(0)
                           .toInt();
    const int valueColumn = openWithPassword(path)
                                ->openRecordset("SELECT cid FROM pragma_table_info('History') "
                                                "WHERE name = 'HistoryValue'")
                                .value(0)
                                .toInt();
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("History"));
    QVERIFY(leaves.size() > 2);
    const int leaf = leaves.at(leaves.size() / 2);
    QByteArray file = FileBytes::of(path);
    qint64 key = 0;
    QSet<qint64> keysOfLeaf;
    for (const qsizetype cell : cellsOf(file, leaf, m_pageSize)) {
        qsizetype at = cell;
        varintAt(file, at);
        keysOfLeaf.insert(qint64(varintAt(file, at)));
    }
    for (const qsizetype cell : cellsOf(file, leaf, m_pageSize)) {
        qsizetype at = cell;
        varintAt(file, at);
        const qsizetype keyAt = at;
        const qint64 rowKey = qint64(varintAt(file, at));
        const RecordAt record = recordAt(file, at);
        // A sheet's number of one byte, 1 to 127.
        if (column >= record.types.size() || file.at(record.types.at(column)) != 1 ||
            quint8(file.at(record.values.at(column))) < 4 || file.at(record.types.at(0)) != 0)
            continue;
        if (damage == "key") {
            // A key of two bytes whose fourth bit, flipped, names a row
            // eight further on the leaf, of another sheet.
            if (at - keyAt != 2 || (rowKey & 8) != 0 || !keysOfLeaf.contains(rowKey + 8))
                continue;
            file[keyAt + 1] = char(file.at(keyAt + 1) ^ 8);
            key = rowKey;
            break;
        }
        if (damage == "mark") {
            const qsizetype mark = record.types.size() - 1;
            if (file.at(record.types.at(mark)) != 0 && file.at(record.types.at(mark)) != 8)
                continue;
            file[record.types.at(mark)] = 12;
            const qsizetype places = qsizetype(leaf - 1) * m_pageSize + 8;
            const QByteArray first = file.mid(places, 2);
            file.replace(places, 2, file.mid(places + 2, 2));
            file.replace(places + 2, 2, first);
            key = rowKey;
            break;
        }
        // A value of one byte too.
        if (valueColumn >= record.types.size() || file.at(record.types.at(valueColumn)) != 1)
            continue;
        key = rowKey;
        if (damage == "header") {
            // The key's type (none stored) taken for the first byte of a
            // longer one: the types of the columns after it move up one.
            file[record.types.at(0)] = char(0x80);
        } else if (damage == "type") {
            // A number of one byte read as NULL: the columns after it take
            // no bytes, and the payload holds one byte more than the types.
            file[record.types.at(valueColumn)] = 0;
        } else {
            file[record.values.at(column)] = char(file.at(record.values.at(column)) ^ 2);
            file[qsizetype(leaf - 1) * m_pageSize + 7] = 30;
        }
        break;
    }
    QVERIFY(key > 0);
    QVERIFY(FileBytes::write(path, file));
    // SQLite reads the row without an error; with a type made NULL, it
    // finds the payload longer than the types and refuses the row.
    QCOMPARE(errorNumberOf([&] {
                 openWithPassword(path)->openRecordset("SELECT * FROM History WHERE HistoryID = ?",
                                                       {key});
             }) == 0,
             damage != "type");
    if (!throughSqlite) {
        QVERIFY(damageDefinitionOfSkills(file));
        QVERIFY(FileBytes::write(path, file));
    }

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.tablesMadeAnew, !throughSqlite);
    const QHash<QString, Rows> after = allRows(path);
    QVERIFY(!after.value("History").contains(key));
    const QString other =
        otherThanRowsLost(QStringLiteral("History"), 1, before, after, repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

// A bit of a log template's cell length flipped: its length runs on over its
// key (both of one byte), and its key is read from the row's header: the key
// of a template a few before it, the row's header left empty. The check
// names that key; the copy of the templates after it does not take the
// damaged cell for a row of NULLs under it. Every template kept is as it
// was, and every one lost is named.
void tst_PageRebuild::cellWhoseLengthRunsOverItsKeyLeavesNoRowUnderTheKeyItNames()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("length.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("Skills"));
    QVERIFY(!leaves.isEmpty());
    QByteArray file = FileBytes::of(path);
    qint64 key = 0;
    for (const qsizetype cell : cellsOf(file, leaves.first(), m_pageSize)) {
        qsizetype at = cell;
        const quint64 length = varintAt(file, at);
        const qsizetype keyAt = at;
        const qint64 rowKey = qint64(varintAt(file, at));
        // Run on over the key, the length passes what a page holds: the
        // cell's end is then read as an overflow page's number.
        const qint64 named = file.at(at);
        if (keyAt - cell != 1 || at - keyAt != 1 || named + 4 >= rowKey ||
            ((length << 7) | quint64(rowKey)) <= quint64(m_pageSize) ||
            !before.value("Skills").contains(named))
            continue;
        file[cell] = char(file.at(cell) | 0x80);
        key = rowKey;
        break;
    }
    QVERIFY(key > 0);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QVERIFY(!after.value("Skills").contains(key));
    const QString unnamed = unnamedLoss(before, after, repair.report);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
}

void tst_PageRebuild::overflowPageCopiedOverAnotherRowsIsNamedToCheck_data()
{
    QTest::addColumn<bool>("throughSqlite");
    QTest::newRow("through SQLite, a leaf of an index zeroed") << true;
    QTest::newRow("rebuilt from pages, a definition damaged too") << false;
}

// The last overflow page of a long text overwritten by a copy of another
// long text's last page (a page copied over another: both chains end, and
// SQLite's check finds nothing), beside a zeroed leaf of an index, which has
// the file rebuilt, or a damaged definition, which has it rebuilt from its
// pages. Which of the two pages is the copy is not told: both rows are kept
// as they read and named to check, and nothing is lost.
void tst_PageRebuild::overflowPageCopiedOverAnotherRowsIsNamedToCheck()
{
    QFETCH(bool, throughSqlite);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("copied.mdb"));
    QVERIFY(!path.isEmpty());
    const qint64 copied = addLongPage(path, QStringLiteral("Copied"), QLatin1Char('A'), 9000);
    const qint64 over = addLongPage(path, QStringLiteral("Over"), QLatin1Char('B'), 6000);
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> from = overflowPagesOf(path, QStringLiteral("Pages"), 'A', m_pageSize);
    const QList<int> to = overflowPagesOf(path, QStringLiteral("Pages"), 'B', m_pageSize);
    const QList<int> index = pagesOf(path, QStringLiteral("History|HistoryID|p"));
    QVERIFY(!from.isEmpty() && !to.isEmpty() && index.size() > 1);
    QByteArray file = FileBytes::of(path);
    file.replace(qsizetype(to.last() - 1) * m_pageSize, m_pageSize,
                 file.mid(qsizetype(from.last() - 1) * m_pageSize, m_pageSize));
    if (throughSqlite)
        file.replace(qsizetype(index.last() - 1) * m_pageSize, m_pageSize,
                     QByteArray(m_pageSize, '\0'));
    else
        QVERIFY(damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.tablesMadeAnew, !throughSqlite);
    QVERIFY(repair.report.lost.isEmpty());
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &name : ExpectedTableNames()) {
        Rows had = before.value(name);
        Rows has = after.value(name);
        if (name == QLatin1String("Pages")) {
            QVERIFY(has.contains(copied) && has.contains(over));
            QVERIFY(has.value(over) != had.value(over));
            has.remove(over);
            had.remove(over);
        }
        QVERIFY2(has == had, qPrintable(name));
    }
    QCOMPARE(repair.report.toCheck.size(), 1);
    QCOMPARE(repair.report.toCheck.first().table, QStringLiteral("Pages"));
    QCOMPARE(repair.report.toCheck.first().rows, 2);
}

void tst_PageRebuild::rowItsTableRefusesIsLeftOutAloneAndNamed_data()
{
    QTest::addColumn<bool>("throughSqlite");
    QTest::newRow("from the pages") << false;
    QTest::newRow("through SQLite") << true;
}

// A program whose required "expanded" mark reads as NULL: its stored true
// (a type of no bytes) made NULL (none either), so the row reads whole and
// fits its columns, yet the table refuses it. The rebuild leaves out that one
// row and names it; the programs beside it on the leaf are all kept.
void tst_PageRebuild::rowItsTableRefusesIsLeftOutAloneAndNamed()
{
    QFETCH(bool, throughSqlite);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("refused.mdb"));
    QVERIFY(!path.isEmpty());
    {
        const auto db = openWithPassword(path);
        for (const char *name : {"South", "East", "West", "Central", "Valley", "Coast"})
            db->execute("INSERT INTO Programs (ProgramDescription, ProgramExpanded) VALUES (?, 1)",
                        {QString::fromLatin1(name)});
    }
    const QHash<QString, Rows> before = allRows(path);
    const int column = openWithPassword(path)
                           ->openRecordset("SELECT cid FROM pragma_table_info('Programs') WHERE "
                                           "name = 'ProgramExpanded'")
                           .value(0)
                           .toInt();
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("Programs"));
    QCOMPARE(leaves.size(), 1);
    QByteArray file = FileBytes::of(path);
    const QList<qsizetype> cells = cellsOf(file, leaves.first(), m_pageSize);
    QCOMPARE(cells.size(), 7);
    qsizetype at = cells.at(3);
    varintAt(file, at);
    varintAt(file, at);
    const RecordAt record = recordAt(file, at);
    QCOMPARE(int(file.at(record.types.at(column))), 9); // true
    file[record.types.at(column)] = 0;
    if (!throughSqlite)
        QVERIFY(damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString other =
        otherThanRowsLost(QStringLiteral("Programs"), 1, before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

void tst_PageRebuild::damagedIndexEntryCostsNoRow_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<qint64>("toCheck"); // History's rows named to check; -1: not looked at
    QTest::newRow("a bit of an entry's value") << "value" << qint64(1);
    QTest::newRow("a bit of an entry's key, naming another row") << "key" << qint64(0);
    QTest::newRow("a bit of an entry's value, its row's leaf's and its own count of free bytes "
                  "damaged")
        << "value, free bytes" << qint64(-1);
    QTest::newRow("a leaf swapped with another table's index's") << "swap" << qint64(-1);
    QTest::newRow("the same, and a History leaf's count of free bytes damaged")
        << "swap, table page" << qint64(-1);
    QTest::newRow("a leaf swapped with its table's index of keys") << "swap keys" << qint64(-1);
    QTest::newRow("the first pages of two of Sheets' indexes swapped")
        << "swap indexes" << qint64(0);
    QTest::newRow("pages below the first pages of two of History's indexes swapped")
        << "swap inner pages" << qint64(-1);
    // Copied into a middle leaf, its entries stand out of order; into the
    // last, in order, but under keys above any Sheets ever held.
    QTest::newRow("a middle leaf of Sheets' index of skills a copy of one of History's index of "
                  "keys, and Sheets' first page random")
        << "copy, table root" << qint64(-1);
    QTest::newRow("the last leaf of Sheets' index of skills a copy of one of History's index of "
                  "keys, and Sheets' first page random")
        << "copy last, table root" << qint64(-1);
}

// Every table page whole, the damage confined to History's index of its
// sheets. The tables are the primary copies: every row is kept as it was,
// none is named as lost, and indexes are made anew. A row an index lists with
// another value is named to check; an index that lists one row twice, or
// rows the table lacks, is wrong itself. With a leaf of History damaged too
// (its count of free bytes), the rows of that leaf are held against the
// indexes: the one whose leaf is another index's lists rows twice, and
// judges none of them. Two indexes of one table whose first pages were
// swapped each list every row with the other's values: neither judges a row,
// and none is named to check. Where the check names the index's own page (its
// count of free bytes), the index judges no row either: the row it lists with
// another value, on a leaf held against the indexes, is kept. With pages of
// 512 bytes History's indexes have three levels; where a page below the first
// page of its index of keys and one of its index of sheets are swapped, the
// index of sheets lists the later rows by their keys, some of them twice, and
// the index of keys lacks the rows between where the two pages begin: an index
// that lists a key twice does not, with the other, tell whole leaves of
// History to be another table's. Where Sheets' first page is lost and its rows
// are taken from the pages, a leaf of its index of skills holding entries of
// History's index of keys lists keys Sheets never held: its silence about the
// rows whose entries that leaf held drops none of them.
void tst_PageRebuild::damagedIndexEntryCostsNoRow()
{
    QFETCH(QString, damage);
    QFETCH(qint64, toCheck);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("index.mdb"));
    QVERIFY(!path.isEmpty());
    // History's 2,000 rows and half as many again, made anew in the order of
    // their sheets as a coach enters them sheet by sheet, on pages of 512
    // bytes: its indexes have three levels, and the pages below the first
    // page of its index of sheets reach a little further in keys than those
    // of its index of keys.
    if (damage == "swap inner pages")
        QVERIFY(runPastTheEngine(
            path, "INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                  "SELECT HistorySheetID, HistoryDate, HistoryValue FROM (SELECT * FROM History "
                  "UNION ALL SELECT * FROM History WHERE HistoryID <= 1000) "
                  "ORDER BY HistorySheetID; "
                  "DELETE FROM History WHERE HistoryID <= 2000; "
                  "PRAGMA page_size = 512; VACUUM"));
    // Sheets made large enough for its index of skills to have three leaves,
    // its keys short of those on the last leaf of History's index of keys.
    if (damage.endsWith("table root"))
        QVERIFY(runPastTheEngine(
            path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                  "i < 1199) INSERT INTO Sheets (SheetBookID, SheetSkillID) "
                  "SELECT 1 + i % 30, 1 + i % 5 FROM n"));
    const QHash<QString, Rows> before = allRows(path);
    const QString index =
        indexOn(path, QStringLiteral("History"), QStringLiteral("HistorySheetID"));
    const QList<int> leaves = leafPagesOf(path, index);
    QVERIFY(leaves.size() > 2);
    const int leaf = leaves.at(leaves.size() / 2);
    QByteArray file = FileBytes::of(path);
    if (damage == "swap inner pages") {
        const int one = lastInnerPageOf(path, QStringLiteral("History|HistoryID|p"));
        const int other = lastInnerPageOf(path, index);
        QVERIFY(one > 1 && other > 1);
        PageDamage::swap(path, one, other, 512);
        file = FileBytes::of(path);
    } else if (damage == "swap indexes") {
        const int one =
            pagesOf(path, indexOn(path, QStringLiteral("Sheets"), QStringLiteral("SheetBookID")))
                .value(0);
        const int other =
            pagesOf(path, indexOn(path, QStringLiteral("Sheets"), QStringLiteral("SheetSkillID")))
                .value(0);
        QVERIFY(one > 1 && other > 1);
        const QByteArray swapped = file.mid(qsizetype(one - 1) * m_pageSize, m_pageSize);
        file.replace(qsizetype(one - 1) * m_pageSize, m_pageSize,
                     file.mid(qsizetype(other - 1) * m_pageSize, m_pageSize));
        file.replace(qsizetype(other - 1) * m_pageSize, m_pageSize, swapped);
    } else if (damage.endsWith("table root")) {
        const QList<int> skills = leafPagesOf(
            path, indexOn(path, QStringLiteral("Sheets"), QStringLiteral("SheetSkillID")));
        const QList<int> sheets = pagesOf(path, QStringLiteral("Sheets"));
        const QList<int> keys = leafPagesOf(path, QStringLiteral("History|PrimaryKey|r"));
        QVERIFY(skills.size() > 2 && sheets.size() > 2 && !keys.isEmpty());
        const int other = keys.last();
        const int into =
            damage.startsWith("copy last") ? skills.last() : skills.at(skills.size() / 2);
        file.replace(qsizetype(into - 1) * m_pageSize, m_pageSize,
                     file.mid(qsizetype(other - 1) * m_pageSize, m_pageSize));
        QRandomGenerator random(7);
        for (qsizetype at = 0; at < m_pageSize; ++at)
            file[qsizetype(sheets.first() - 1) * m_pageSize + at] = char(random.bounded(256));
    } else if (damage.startsWith("swap")) {
        const QString other = damage == "swap" ? indexOn(path, QStringLiteral("Sheets"),
                                                         QStringLiteral("SheetBookID"))
                                               : QStringLiteral("History|PrimaryKey|r");
        const QList<int> otherLeaves = leafPagesOf(path, other);
        const int page = otherLeaves.value(damage == "swap" ? 0 : otherLeaves.size() / 2);
        QVERIFY(page > 1);
        const QByteArray swapped = file.mid(qsizetype(page - 1) * m_pageSize, m_pageSize);
        file.replace(qsizetype(page - 1) * m_pageSize, m_pageSize,
                     file.mid(qsizetype(leaf - 1) * m_pageSize, m_pageSize));
        file.replace(qsizetype(leaf - 1) * m_pageSize, m_pageSize, swapped);
        if (damage.endsWith("table page")) {
            const QList<int> history = leafPagesOf(path, QStringLiteral("History"));
            file[qsizetype(history.at(history.size() / 2) - 1) * m_pageSize + 7] = 30;
        }
    } else {
        const std::optional<RecordAt> record = sheetEntryOf(file, leaf, m_pageSize);
        QVERIFY(record);
        const qsizetype bit =
            damage.startsWith("value") ? record->values.at(0) : record->values.at(1) + 1;
        file[bit] = char(file.at(bit) ^ 1);
        if (damage.endsWith("free bytes")) {
            const qint64 key = qFromBigEndian<quint16>(file.constData() + record->values.at(1));
            PageReader reader;
            QVERIFY(reader.open(path));
            int rowLeaf = 0;
            for (const int p : leafPagesOf(path, QStringLiteral("History"))) {
                if (reader.leafKeys(p).contains(key))
                    rowLeaf = p;
            }
            QVERIFY(rowLeaf > 1);
            file[qsizetype(rowLeaf - 1) * m_pageSize + 7] = 30;
            file[qsizetype(leaf - 1) * m_pageSize + 7] = 30;
        }
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &table : ExpectedTableNames())
        QVERIFY2(after.value(table) == before.value(table),
                 qPrintable(QStringLiteral("%1: %2 rows of %3")
                                .arg(table)
                                .arg(after.value(table).size())
                                .arg(before.value(table).size())));
    for (const LostRows &lost : repair.report.lost)
        QFAIL(qPrintable(
            QStringLiteral("%1 named with %2 rows lost").arg(lost.table).arg(lost.rows)));
    if (toCheck >= 0) {
        QStringList named;
        for (const RowsToCheck &rows : repair.report.toCheck)
            named.append(QStringLiteral("%1 %2").arg(rows.table).arg(rows.rows));
        QCOMPARE(named, toCheck > 0 ? QStringList{QStringLiteral("History %1").arg(toCheck)}
                                    : QStringList());
    }
}

void tst_PageRebuild::twoCellsEveryIndexAgreesWithUnderOneKeyAreBothLeftOut_data()
{
    QTest::addColumn<bool>("firstUnreadable");
    QTest::newRow("both cells read in order") << false;
    // The copy's reads are then narrowed down to look-ups of single keys,
    // and a look-up of the key both cells hold finds one of them.
    QTest::newRow("the first row unreadable too") << true;
}

// A bit of a History row's key names the next row of its leaf, of the same
// sheet: two cells claim that key, and every index agrees with both. Nothing
// tells which is the row's own, so neither is kept, from SQLite's reading or
// from the pages, and both rows are counted as lost.
void tst_PageRebuild::twoCellsEveryIndexAgreesWithUnderOneKeyAreBothLeftOut()
{
    QFETCH(bool, firstUnreadable);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("claimed.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const int leaf = pagesOf(path, QStringLiteral("History")).value(0);
    QVERIFY(leaf > 1);
    QByteArray file = FileBytes::of(path);
    bool changed = false;
    bool unreadable = false;
    for (const qsizetype cell : cellsOf(file, leaf, m_pageSize)) {
        qsizetype at = cell;
        varintAt(file, at);
        if (at - cell != 1)
            continue; // keys of one byte
        if (file.at(at) == 2) {
            file[at] = 3;
            changed = true;
        } else if (file.at(at) == 1 && firstUnreadable) {
            // Its value, a number of one byte, read as NULL: the payload
            // holds one byte more than the types, and SQLite refuses the row.
            varintAt(file, at);
            const RecordAt record = recordAt(file, at);
            QVERIFY(record.types.size() > 3 && file.at(record.types.at(3)) == 1);
            file[record.types.at(3)] = 0;
            unreadable = true;
        }
    }
    QVERIFY(changed && unreadable == firstUnreadable);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString other = otherThanRowsLost(QStringLiteral("History"), firstUnreadable ? 3 : 2,
                                            before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

void tst_PageRebuild::lostLeafIsCountedWithoutTheKeysOfAnIndexWhosePageIsDamaged_data()
{
    QTest::addColumn<bool>("pageNamed");
    QTest::newRow("the check names the index's leaf") << true;
    QTest::newRow("the check names nothing of the index") << false;
}

// A leaf of History unreadable: its rows are lost, and named with as many as
// it held. An entry of History's index of sheets names a key no row has. Where
// the check names that index's leaf (its count of free bytes), the index is
// not trusted; where it names nothing of it (it stops at the lost leaf), the
// other indexes, which read whole and lack that key, outvote it. Either way
// the key it alone lists is not counted as a row lost.
void tst_PageRebuild::lostLeafIsCountedWithoutTheKeysOfAnIndexWhosePageIsDamaged()
{
    QFETCH(bool, pageNamed);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("count.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> indexLeaves = leafPagesOf(
        path, indexOn(path, QStringLiteral("History"), QStringLiteral("HistorySheetID")));
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("History"));
    QVERIFY(indexLeaves.size() > 2 && leaves.size() > 2);
    const int leaf = leaves.at(leaves.size() / 2);
    PageReader reader;
    QVERIFY(reader.open(path));
    const qsizetype held = reader.leafKeys(leaf).size();
    QVERIFY(held > 1);
    QByteArray file = FileBytes::of(path);
    const int indexLeaf = indexLeaves.at(indexLeaves.size() / 2);
    // The entry's key made 16384 higher.
    const std::optional<RecordAt> record = sheetEntryOf(file, indexLeaf, m_pageSize);
    QVERIFY(record);
    file[record->values.at(1)] = char(file.at(record->values.at(1)) | 0x40);
    if (pageNamed)
        file[qsizetype(indexLeaf - 1) * m_pageSize + 7] = 30;
    file.replace(qsizetype(leaf - 1) * m_pageSize, m_pageSize, QByteArray(m_pageSize, '\xff'));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString other =
        otherThanRowsLost(QStringLiteral("History"), held, before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

void tst_PageRebuild::rowsOfTablesKeyedBySqliteAloneStayInTheirOwnTables_data()
{
    QTest::addColumn<QString>("damage"); // "copy": a leaf over another's; "type": a user's header
    QTest::addColumn<QString>("from");   // the table whose leaf is copied
    QTest::addColumn<QString>("over");   // the table whose leaf it lands on
    QTest::addColumn<bool>("swap");      // the other leaf copied back over the first
    QTest::newRow("the leaves of Config and Users swapped") << "copy"
                                                            << "Config"
                                                            << "Users" << true;
    QTest::newRow("the stored next numbers copied over Users' leaf") << "copy"
                                                                     << "sqlite_sequence"
                                                                     << "Users" << false;
    QTest::newRow("Config's leaf copied over Users'") << "copy"
                                                      << "Config"
                                                      << "Users" << false;
    QTest::newRow("Users' leaf copied over Config's") << "copy"
                                                      << "Users"
                                                      << "Config" << false;
    QTest::newRow("a bit of a user's header: a true boolean read as an empty text")
        << "type"
        << "Users"
        << "Users" << false;
}

// Config and Users have no key of their own (SQLite's alone) nor an index:
// their rows are told apart by their values only. With their leaves swapped,
// or the stored next numbers over the users' leaf, and a leaf of History
// lost (the file is repaired), no table keeps rows that are not its own, and
// every table short of rows is named. So too where a bit of a user's header
// makes a true boolean read as an empty text, and a History leaf's count of
// free bytes is damaged: SQLite's check reads the whole file and names
// nothing of Users (the types still add up), yet the user is not kept as
// altered.
void tst_PageRebuild::rowsOfTablesKeyedBySqliteAloneStayInTheirOwnTables()
{
    QFETCH(QString, damage);
    QFETCH(QString, from);
    QFETCH(QString, over);
    QFETCH(bool, swap);
    TestHome home;
    const QString path = copyOf(m_history, home, QStringLiteral("keyless.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const int target = pagesOf(path, over).value(0);
    const int source = pagesOf(path, from).value(0);
    const int history = leafPagesOf(path, QStringLiteral("History")).value(2);
    QVERIFY(target > 1 && source > 1 && history > 1);
    QByteArray file = FileBytes::of(path);
    if (damage == "type") {
        // The first user's types, read as varints: the first true boolean
        // (type 9, no bytes) made an empty text (type 13).
        const QList<qsizetype> cells = cellsOf(file, target, m_pageSize);
        QVERIFY(!cells.isEmpty());
        qsizetype at = cells.first();
        varintAt(file, at);
        varintAt(file, at);
        const qsizetype start = at;
        const qsizetype end = start + qsizetype(varintAt(file, at));
        while (at < end && file.at(at) != 9)
            varintAt(file, at);
        QVERIFY(at < end);
        file[at] = 13;
        file[qsizetype(history - 1) * m_pageSize + 7] = 30; // its count of free bytes
    } else {
        const QByteArray targetPage = file.mid(qsizetype(target - 1) * m_pageSize, m_pageSize);
        file.replace(qsizetype(target - 1) * m_pageSize, m_pageSize,
                     file.mid(qsizetype(source - 1) * m_pageSize, m_pageSize));
        if (swap)
            file.replace(qsizetype(source - 1) * m_pageSize, m_pageSize, targetPage);
        damagePage(file, history, m_pageSize);
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString unnamed = unnamedLoss(before, allRows(path), repair.report);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
}

void tst_PageRebuild::pageTwoChainsLeadToIsTheChainsWhoseLengthFitsItsRow_data()
{
    QTest::addColumn<bool>("wholeChain"); // else into its last page
    QTest::addColumn<int>("firstLength"); // of the first row's text; the others' are 9000
    QTest::addColumn<int>("led");         // rows whose chains are led to the first's
    QTest::addColumn<int>("lost");
    // Where set, the second row's chain is led onto the chain of the
    // catalogue's long definition instead, and the definition's onto the
    // first page (SQLite reads no definition; the rebuild reads them from the
    // pages).
    QTest::addColumn<bool>("definitions");
    QTest::newRow("a row's chain led into the last page of another's")
        << false << 9000 << 1 << 1 << false;
    QTest::newRow("a row's chain led onto the whole chain of another's")
        << true << 9000 << 1 << 2 << false;
    QTest::newRow("two rows' chains led onto the whole of a longer chain")
        << true << 17000 << 2 << 2 << false;
    QTest::newRow("a row's chain led onto a definition's, the definition's to the first page")
        << true << 9000 << 1 << 1 << true;
}

// Two report templates' pages of two overflow pages each; the second row's
// number of its first overflow page damaged to name a page of the first
// row's chain. The page is the chain's whose length fits its row: the first
// row is kept whole and the second left out; where both chains fit (the
// second leads onto the whole of the first's), neither row is kept. A chain
// longer than its row needs does not fit it: where the chains of two shorter
// rows lead onto the whole of a longer one's, it is the longer row's. Those
// left out are counted.
void tst_PageRebuild::pageTwoChainsLeadToIsTheChainsWhoseLengthFitsItsRow()
{
    QFETCH(bool, wholeChain);
    QFETCH(int, firstLength);
    QFETCH(int, led);
    QFETCH(int, lost);
    QFETCH(bool, definitions);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("chains.mdb"));
    QVERIFY(!path.isEmpty());
    // The catalogue's long definition: where its number of its first overflow
    // page lies, and how many pages its chain holds.
    qsizetype definitionPointer = -1;
    qint64 definitionPages = 2;
    if (definitions) {
        int overflow = 0;
        {
            const auto db = openWithPassword(path);
            overflow = PageDamage::catalogueOverflowPage(*db);
        }
        QVERIFY(overflow > 1);
        PageReader reader;
        QVERIFY(reader.open(path));
        for (quint32 leaf = 1; leaf <= reader.pageCount() && definitionPointer < 0; ++leaf) {
            if (reader.parse(leaf).kind != PageReader::PageKind::TableLeaf)
                continue;
            const QList<PageReader::ChainStart> starts = reader.leafChainStarts(leaf);
            const QList<std::optional<PageReader::CellSpan>> cells = reader.leafCells(leaf);
            for (qsizetype cell = 0; cell < starts.size(); ++cell) {
                if (starts.at(cell).first == quint32(overflow) && cells.at(cell)) {
                    definitionPointer = qsizetype(leaf - 1) * m_pageSize + cells.at(cell)->end - 4;
                    definitionPages = qint64(starts.at(cell).needed);
                }
            }
        }
        QVERIFY(definitionPointer > 0);
    }
    const qint64 first =
        addLongPage(path, QStringLiteral("First"), QLatin1Char('A'), firstLength);
    const qint64 second = addLongPage(path, QStringLiteral("Second"), QLatin1Char('B'),
                                      int(definitionPages) * 4000 + 1000);
    if (led > 1)
        addLongPage(path, QStringLiteral("Third"), QLatin1Char('C'), 9000);
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> chain = overflowPagesOf(path, QStringLiteral("Pages"), 'A', m_pageSize);
    QCOMPARE(chain.size(), firstLength / 4000);
    QByteArray file = FileBytes::of(path);
    for (const char letter : QByteArray("BC").left(led)) {
        const QList<int> other =
            overflowPagesOf(path, QStringLiteral("Pages"), letter, m_pageSize);
        QCOMPARE(other.size(), letter == 'B' ? definitionPages : 2);
        QByteArray pointer(4, Qt::Uninitialized);
        qToBigEndian(quint32(other.first()), pointer.data());
        const qsizetype at = file.indexOf(QByteArray(QByteArray(8, letter) + pointer));
        QVERIFY(at > 0);
        const quint32 target = definitions
                                   ? qFromBigEndian<quint32>(file.constData() + definitionPointer)
                               : wholeChain ? chain.first()
                                            : chain.last();
        qToBigEndian(target, file.data() + at + 8);
    }
    if (definitions)
        qToBigEndian(quint32(1), file.data() + definitionPointer);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    if (definitions) {
        const QString unnamed = unnamedLoss(before, after, repair.report);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    }
    QCOMPARE(after.value("Pages").contains(first), lost == led);
    QVERIFY(!after.value("Pages").contains(second));
    QCOMPARE(after.value("Pages").size(), before.value("Pages").size() - lost);
    if (definitions)
        return; // a table whose definition was lost may be named as well
    const QString otherLoss =
        otherThanRowsLost(QStringLiteral("Pages"), lost, before, after, repair.report);
    QVERIFY2(otherLoss.isEmpty(), qPrintable(otherLoss));
}

void tst_PageRebuild::rowWithABrokenOverflowChainDoesNotReadFromThePages_data()
{
    // What the first (or last) of the row's two overflow pages names as the next page.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("reads");
    QTest::newRow("the chain whole") << "none" << true;
    QTest::newRow("the last page naming a page past the file's end") << "past the end" << false;
    QTest::newRow("the first page naming a leaf of another table") << "leaf" << false;
    QTest::newRow("the first page naming a free page") << "free" << false;
    QTest::newRow("the first page naming none: a page short") << "short" << false;
    QTest::newRow("the last page naming the first: longer than the row") << "long" << false;
    QTest::newRow("the first page naming another row's first: that row reads")
        << "another row" << false;
}

// A row of two overflow pages read from the pages without SQLite: a chain
// whose pages are not all the row's, or that does not end where the row
// does, does not give the row; the other rows read, the row whose chain it
// runs into among them.
void tst_PageRebuild::rowWithABrokenOverflowChainDoesNotReadFromThePages()
{
    QFETCH(QString, damage);
    QFETCH(bool, reads);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("chain.mdb"));
    QVERIFY(!path.isEmpty());
    const qint64 key = addLongPage(path, QStringLiteral("Long"), QLatin1Char('A'), 9000);
    // A row read after it, of three overflow pages.
    addLongPage(path, QStringLiteral("Longer"), QLatin1Char('B'), 13000);
    // Free pages: those of a longer row, deleted.
    const qint64 freed = addLongPage(path, QStringLiteral("Freed"), QLatin1Char('F'), 20000);
    openWithPassword(path)->execute("DELETE FROM Pages WHERE PageID = ?", {freed});
    const qsizetype rows = allRows(path).value("Pages").size();
    const QList<int> chain = overflowPagesOf(path, QStringLiteral("Pages"), 'A', m_pageSize);
    QCOMPARE(chain.size(), 2);
    const QList<int> pagesOfPages = pagesOf(path, QStringLiteral("Pages"));
    QByteArray file = FileBytes::of(path);
    const quint32 firstFree = qFromBigEndian<quint32>(file.constData() + 32);
    QVERIFY(firstFree > 0);
    const QHash<QString, std::pair<int, quint32>> named = {
        {"past the end", {chain.at(1), quint32(file.size() / m_pageSize + 5)}},
        {"leaf", {chain.at(0), quint32(pagesOf(path, QStringLiteral("History")).first())}},
        {"free", {chain.at(0), firstFree}},
        {"short", {chain.at(0), 0}},
        {"long", {chain.at(1), quint32(chain.at(0))}},
        {"another row",
         {chain.at(0),
          quint32(overflowPagesOf(path, QStringLiteral("Pages"), 'B', m_pageSize).value(0))}}};
    if (named.contains(damage)) {
        const auto [page, next] = named.value(damage);
        qToBigEndian(next, file.data() + qsizetype(page - 1) * m_pageSize);
    }
    QVERIFY(FileBytes::write(path, file));

    PageReader reader;
    QVERIFY(reader.open(path));
    qsizetype read = 0;
    bool found = false;
    for (const int page : pagesOfPages) {
        if (reader.parse(page).kind != PageReader::PageKind::TableLeaf)
            continue;
        for (const auto &row : reader.leafRows(page)) {
            read += row ? 1 : 0;
            found = found || (row && row->first == key);
        }
    }
    QCOMPARE(found, reads);
    QCOMPARE(read, rows - (reads ? 0 : 1));
}

// One damaged number in the catalogue: Books' definition names Sheets' first
// page, every page whole. Read through SQLite, Books would hold Sheets' rows
// and its own would be gone without a word (the keys its indexes list are
// keys of Sheets' rows too). That tree is neither's as SQLite reads it: its
// rows are told apart from the pages, and each table gets back all its own
// rows and only them.
void tst_PageRebuild::tablesWhoseDefinitionsNameOneFirstPageKeepOnlyTheirOwnRows()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("shared.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const int books = pagesOf(path, QStringLiteral("Books")).value(0);
    const int sheets = pagesOf(path, QStringLiteral("Sheets")).value(0);
    QVERIFY(books > 1 && sheets > 1 && sheets < 128);
    QByteArray file = FileBytes::of(path);
    // The definition's record: type, name and table name, then its first page in one byte.
    const qsizetype record = file.indexOf("tableBooksBooks");
    QVERIFY(record > 0);
    QCOMPARE(int(quint8(file.at(record + 15))), books);
    file[record + 15] = char(sheets);
    QVERIFY(FileBytes::write(path, file));

    // Every page is whole: each table gets back all its own rows, and only them.
    const QString loss = lossAfterRepair(path, before);
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

void tst_PageRebuild::tablesAreSaidToBeMadeAnewOnlyWhereSqliteCouldNotReadTheirDefinitions_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("madeAnew");
    QTest::newRow("the password's page unreadable") << "password page" << false;
    QTest::newRow("a letter of a stored definition") << "definition" << true;
    QTest::newRow("a letter of a column's name") << "column" << true;
    QTest::newRow("the catalogue's leaf with the definitions of Logs") << "Logs" << true;
}

// Every damage here is rebuilt from the pages. Where SQLite read every
// definition, the report does not say they were lost.
void tst_PageRebuild::tablesAreSaidToBeMadeAnewOnlyWhereSqliteCouldNotReadTheirDefinitions()
{
    QFETCH(QString, damage);
    QFETCH(bool, madeAnew);
    TestHome home;
    const QString path = copyOf(m_new, home, QStringLiteral("damaged.mdb"));
    QVERIFY(!path.isEmpty());
    if (damage == "Logs") {
        QVERIFY(damageCatalogue(path, damage));
    } else {
        const int passwordPage = pagesOf(path, QStringLiteral("_vantrel_password")).value(0);
        QVERIFY(passwordPage > 1);
        QByteArray file = FileBytes::of(path);
        if (damage == "definition")
            QVERIFY(damageDefinitionOfSkills(file));
        else if (damage == "column")
            QVERIFY(damageColumnName(file, false));
        else
            file.replace(qsizetype(passwordPage - 1) * m_pageSize, m_pageSize,
                         QByteArray(m_pageSize, '\xff'));
        QVERIFY(FileBytes::write(path, file));
    }

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.tablesMadeAnew, madeAnew);
}

// The byte that tells a page's type damaged, and nothing else: the page's
// cells still read as rows of one table, and they are kept.
void tst_PageRebuild::leafWhoseTypeByteAloneIsDamagedKeepsItsRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("type");
    // Else a definition is damaged too, and the file is rebuilt from its pages.
    QTest::addColumn<bool>("throughSqlite");
    for (const bool throughSqlite : {true, false}) {
        const char *way = throughSqlite ? "through SQLite" : "from the pages";
        for (const int type : {0x00, 0xff, 0x0c, 0x2d}) {
            QTest::addRow("Athletes' only leaf, type %02x, %s", type, way)
                << "Athletes" << type << throughSqlite;
            QTest::addRow("a leaf of History, type %02x, %s", type, way)
                << "History" << type << throughSqlite;
        }
    }
}

void tst_PageRebuild::leafWhoseTypeByteAloneIsDamagedKeepsItsRows()
{
    QFETCH(QString, table);
    QFETCH(int, type);
    QFETCH(bool, throughSqlite);
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("type.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    int leaf = 0;
    {
        PageReader reader;
        QVERIFY(reader.open(path));
        for (const int p : pagesOf(path, table)) {
            if (reader.parse(p).kind == PageReader::PageKind::TableLeaf && leaf == 0)
                leaf = p;
        }
    }
    QVERIFY(leaf > 1);
    QByteArray file = FileBytes::of(path);
    file[qsizetype(leaf - 1) * m_pageSize] = char(type);
    QVERIFY(throughSqlite || damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const QString loss = lossAfterRepair(path, before);
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

// The first pages of two tables, both interior pages, swapped, or one
// overwritten with a copy of the other: each tree then leads to the other
// table's leaves. Rows go to the table they are rows of, whichever
// tree reached them, and every leaf is read: no table holds another's rows,
// and none loses a row.
void tst_PageRebuild::interiorPageOfAnotherTableLeavesEveryRowInItsOwnTable_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("throughSqlite");
    QTest::addColumn<int>("logs"); // of the team's book: 30 books a log, three sheets a book
    // Where the first table's last key lies on a leaf of the second: in its
    // first half, or anywhere.
    QTest::addColumn<bool>("lastKeyEarly");
    // Every second row of the first table's last leaf alike in one indexed
    // column with the second table's row under its key: reached from the
    // second's tree, that leaf is kept there by the second's indexes, its
    // rows only to check, while the second's own rows under those keys lie
    // on a leaf the first's tree reached and gave up.
    QTest::addColumn<bool>("lastLeafHalfAlike");
    // Every book's athlete numbered as the book itself: Books' index of
    // athletes then lists what its index of keys lists, and judges no row.
    QTest::addColumn<bool>("athletesAsKeys");
    // History's rows and Sheets' differ in shape; Books' and Sheets' are
    // alike, and Books holds fewer keys.
    const QList<std::pair<QString, QString>> pairs = {{"History", "Sheets"}, {"Books", "Sheets"}};
    for (const bool throughSqlite : {true, false}) {
        const char *way = throughSqlite ? "through SQLite" : "from the pages";
        for (const auto &[first, second] : pairs) {
            // Books' and Sheets' leaves, each reached from the other's tree,
            // are told apart by the tables' indexes, which the pages alone
            // do not read.
            if (first == "History" || throughSqlite)
                QTest::addRow("%s and %s swapped, %s", qPrintable(first), qPrintable(second), way)
                    << first << second << "swapped" << throughSqlite << 20 << false << false
                    << false;
            QTest::addRow("a copy of %s over %s, %s", qPrintable(first), qPrintable(second), way)
                << first << second << "first over second" << throughSqlite << 20 << false << false
                << false;
            QTest::addRow("a copy of %s over %s, %s", qPrintable(second), qPrintable(first), way)
                << first << second << "second over first" << throughSqlite << 20 << false << false
                << false;
        }
    }
    // Books' last key early on a leaf of Sheets: most rows of that leaf,
    // reached from Books' tree, are under keys no index of Books lists.
    QTest::newRow("Books and Sheets swapped, Books' last key early on a leaf of Sheets")
        << "Books"
        << "Sheets"
        << "swapped" << true << 13 << true << false << false;
    QTest::newRow("Books and Sheets swapped, Sheets' rows alike with every second on Books' "
                  "last leaf")
        << "Books"
        << "Sheets"
        << "swapped" << true << 20 << false << true << false;
    // Books' tree, reading Sheets' leaves, is told by its index of logs
    // alone: those leaves still go back to Sheets.
    QTest::newRow("Books and Sheets swapped, every book's athlete numbered as the book")
        << "Books"
        << "Sheets"
        << "swapped" << true << 20 << false << false << true;
}

void tst_PageRebuild::interiorPageOfAnotherTableLeavesEveryRowInItsOwnTable()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, damage);
    QFETCH(bool, throughSqlite);
    QFETCH(int, logs);
    QFETCH(bool, lastKeyEarly);
    QFETCH(bool, lastLeafHalfAlike);
    QFETCH(bool, athletesAsKeys);
    TestHome home;
    const QString path = copyWithTeam(home, logs, 3);
    QVERIFY(!path.isEmpty());
    if (athletesAsKeys)
        openWithPassword(path)->execute("UPDATE Books SET BookAthleteID = BookID");
    if (lastLeafHalfAlike) {
        PageReader reader;
        QVERIFY(reader.open(path));
        std::optional<qint64> lastLeafFirst;
        for (const int p : pagesOf(path, QStringLiteral("Books"))) {
            if (reader.parse(p).kind != PageReader::PageKind::TableLeaf)
                continue;
            const QList<std::optional<qint64>> keys = reader.leafKeys(p);
            if (!keys.isEmpty() && keys.first() && keys.first() > lastLeafFirst)
                lastLeafFirst = keys.first();
        }
        QVERIFY(lastLeafFirst > 1);
        // Skills and logs are both numbered below a hundred: the rows keep
        // their sizes, and the pages their layout.
        openWithPassword(path)->execute(
            "UPDATE Sheets SET SheetSkillID = (SELECT BookLogID FROM Books WHERE BookID = SheetID) "
            "WHERE SheetID % 2 = 0 AND SheetID >= ? AND SheetID <= (SELECT max(BookID) FROM Books)",
            {*lastLeafFirst});
    }
    const QHash<QString, Rows> before = allRows(path);
    if (lastKeyEarly) {
        const QList<qint64> firstKeys = before.value(first).keys();
        QVERIFY(!firstKeys.isEmpty());
        const qint64 last = *std::max_element(firstKeys.cbegin(), firstKeys.cend());
        PageReader reader;
        QVERIFY(reader.open(path));
        qsizetype above = -1;
        qsizetype held = 0;
        for (const int p : pagesOf(path, second)) {
            if (reader.parse(p).kind != PageReader::PageKind::TableLeaf)
                continue;
            const QList<std::optional<qint64>> keys = reader.leafKeys(p);
            if (keys.isEmpty() || keys.first() > last || keys.last() <= last)
                continue;
            held = keys.size();
            above = std::count_if(keys.cbegin(), keys.cend(),
                                  [last](const std::optional<qint64> &key) { return key > last; });
        }
        QVERIFY2(2 * above > held, qPrintable(QStringLiteral("%1 of %2").arg(above).arg(held)));
    }
    const int one = pagesOf(path, first).value(0);
    const int other = pagesOf(path, second).value(0);
    QByteArray file = FileBytes::of(path);
    const auto pageAt = [this](int page) { return qsizetype(page - 1) * m_pageSize; };
    QCOMPARE(int(file.at(pageAt(one))), 5);
    QCOMPARE(int(file.at(pageAt(other))), 5);
    const QByteArray onePage = file.mid(pageAt(one), m_pageSize);
    const QByteArray otherPage = file.mid(pageAt(other), m_pageSize);
    if (damage != "first over second")
        file.replace(pageAt(one), m_pageSize, otherPage);
    if (damage != "second over first")
        file.replace(pageAt(other), m_pageSize, onePage);
    QVERIFY(throughSqlite || damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const QString loss = lossAfterRepair(path, before);
    QVERIFY2(loss.isEmpty(), qPrintable(loss));
}

void tst_PageRebuild::tornPageGivesOnlyWholeRowsAndCountsTheRest_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("interior"); // else a leaf
    QTest::addColumn<bool>("throughSqlite");
    // Where the zeros begin: the page's second half; its freed space alone,
    // beside a live row whose last byte is a zero; or the last byte of a
    // row's number, with nothing after it but other numbers.
    QTest::addColumn<QString>("tear");
    for (const bool throughSqlite : {true, false}) {
        const char *way = throughSqlite ? "through SQLite" : "from the pages";
        QTest::addRow("History's interior page, %s", way)
            << "History" << true << throughSqlite << "second half";
        QTest::addRow("a leaf of History, %s", way)
            << "History" << false << throughSqlite << "second half";
        QTest::addRow("the leaf of Users, %s", way)
            << "Users" << false << throughSqlite << "second half";
        QTest::addRow("the freed space at a leaf of History's end, %s", way)
            << "History" << false << throughSqlite << "freed space";
        QTest::addRow("a leaf of History from within a row's last number, %s", way)
            << "History" << false << throughSqlite << "number";
    }
}

// A page torn in writing: its second half zeros. A row that lies there, or
// runs into it, is not kept with zeros for values: it is left out, and every
// table that lost rows is named with as many as it lost (or as not known).
// No row of a leaf that is whole is lost. Zeros where only freed space lay
// (rows deleted) are no damage to the live row beside them, though its last
// byte is a zero too: the leaf loses no row. A row torn within its last
// number reads whole, its number smaller and its text whole, and fits its
// columns: it lies in the zeros, and is left out all the same.
void tst_PageRebuild::tornPageGivesOnlyWholeRowsAndCountsTheRest()
{
    QFETCH(QString, table);
    QFETCH(bool, interior);
    QFETCH(bool, throughSqlite);
    QFETCH(QString, tear);
    const bool secondHalf = tear != QLatin1String("freed space");
    TestHome home;
    const QString path = copyOfHistory(home, QStringLiteral("torn.mdb"));
    QVERIFY(!path.isEmpty());
    qint64 zeroEnded = 0; // the key of a row whose value of 256 ends in a zero byte
    if (!secondHalf) {
        const auto db = openWithPassword(path);
        zeroEnded = db->openRecordset("SELECT HistoryID FROM History WHERE HistoryValue = 256")
                        .value(0)
                        .toLongLong();
        QVERIFY(zeroEnded > 0);
    }
    int page = 0;
    if (!secondHalf) {
        // The rows before it on its leaf lie after it, to the page's end:
        // deleted, they leave freed space there.
        PageReader reader;
        QVERIFY(reader.open(path));
        QList<qint64> lower;
        for (const int p : leafPagesOf(path, table)) {
            const QList<std::optional<qint64>> keys = reader.leafKeys(p);
            if (!keys.contains(zeroEnded))
                continue;
            page = p;
            for (const std::optional<qint64> &key : keys) {
                if (key && *key < zeroEnded)
                    lower.append(*key);
            }
        }
        QVERIFY(lower.size() > 2);
        const auto db = openWithPassword(path);
        for (const qint64 key : std::as_const(lower))
            db->execute("DELETE FROM History WHERE HistoryID = ?", {key});
    }
    const QHash<QString, Rows> before = allRows(path);
    if (secondHalf) {
        PageReader reader;
        QVERIFY(reader.open(path));
        const QList<int> pages = pagesOf(path, table);
        const auto wanted =
            interior ? PageReader::PageKind::TableInterior : PageReader::PageKind::TableLeaf;
        // A leaf in the middle of History's, its rows across the page.
        for (const int p : pages.mid(pages.size() / 2) + pages) {
            if (reader.parse(p).kind == wanted && page == 0)
                page = p;
        }
    }
    QVERIFY(page > 1);
    QByteArray file = FileBytes::of(path);
    qsizetype from = qsizetype(page - 1) * m_pageSize + m_pageSize / 2;
    if (tear == QLatin1String("number")) {
        // A number of two bytes whose last is not a zero, the row's last
        // value, on a cell with cells of other rows after it to the page's end.
        const int valueColumn = 3;
        const auto noBytes = [](char type) { return type == 0 || type == 8 || type == 9; };
        const QList<qsizetype> cells = cellsOf(file, page, m_pageSize);
        const qsizetype highest = *std::max_element(cells.cbegin(), cells.cend());
        from = 0;
        for (const qsizetype cell : cells) {
            qsizetype at = cell;
            varintAt(file, at);
            varintAt(file, at);
            const RecordAt record = recordAt(file, at);
            if (cell < highest && record.types.size() == valueColumn + 3 &&
                qsizetype(page) * m_pageSize - record.values.at(valueColumn) > 64 &&
                file.at(record.types.at(valueColumn)) == 2 &&
                noBytes(file.at(record.types.at(valueColumn + 1))) &&
                noBytes(file.at(record.types.at(valueColumn + 2))) &&
                file.at(record.values.at(valueColumn) + 1) != 0) {
                from = record.values.at(valueColumn) + 1;
                break;
            }
        }
        QVERIFY(from > 0);
    }
    if (!secondHalf) {
        // From the end of the row's cell (no overflow) to the page's end.
        for (const qsizetype cell : cellsOf(file, page, m_pageSize)) {
            qsizetype at = cell;
            const qsizetype size = qsizetype(varintAt(file, at));
            if (qint64(varintAt(file, at)) == zeroEnded)
                from = at + size;
        }
        QCOMPARE(int(file.at(from - 1)), 0);
    }
    const qsizetype end = qsizetype(page) * m_pageSize;
    QVERIFY(end - from >= 64);
    file.replace(from, end - from, QByteArray(end - from, '\0'));
    QVERIFY(throughSqlite || damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QHash<QString, qint64> named;
    for (const LostRows &lost : repair.report.lost)
        named.insert(lost.table, lost.rows);
    for (const QString &name : ExpectedTableNames()) {
        const Rows &had = before.value(name);
        const Rows &has = after.value(name);
        for (auto row = has.cbegin(); row != has.cend(); ++row)
            QVERIFY2(had.value(row.key()) == row.value(),
                     qPrintable(name + QStringLiteral(": a row not as it was")));
        const qint64 lost = had.size() - has.size();
        QVERIFY2(lost == 0 || named.contains(name), qPrintable(name + " lost rows, not named"));
        QVERIFY2(!named.contains(name) || named.value(name) < 0 || named.value(name) == lost,
                 qPrintable(QStringLiteral("%1: %2 lost, named with %3")
                                .arg(name)
                                .arg(lost)
                                .arg(named.value(name))));
        // The leaves under a torn interior page are whole, as is a leaf
        // whose freed space alone is zeros.
        if (interior || !secondHalf)
            QCOMPARE(has.size(), had.size());
    }
    QVERIFY(interior || !secondHalf || after.value(table).size() < before.value(table).size());
}

// On pages of 512 bytes a ranking template's component (a row of 168 columns)
// holds part of its record's header on its overflow page. Read along its
// chain it is whole: a repair of damage elsewhere keeps it.
void tst_PageRebuild::rowWhoseHeaderRunsOnToItsOverflowPageIsKept()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("small.mdb"));
    QVERIFY(!path.isEmpty());
    QVERIFY(runPastTheEngine(path, "PRAGMA page_size = 512; VACUUM"));
    const QHash<QString, Rows> before = allRows(path);
    QVERIFY(before.value(QStringLiteral("Components")).size() > 1);
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("History"));
    QVERIFY(leaves.size() > 2);
    PageDamage::overwrite(path, {leaves.at(leaves.size() / 2)}, 512);

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &table : ExpectedTableNames()) {
        if (table != QLatin1String("History"))
            QVERIFY2(after.value(table) == before.value(table),
                     qPrintable(QStringLiteral("%1: %2 rows of %3")
                                    .arg(table)
                                    .arg(after.value(table).size())
                                    .arg(before.value(table).size())));
    }
    QCOMPARE(repair.report.lost.size(), 1);
    QCOMPARE(repair.report.lost.first().table, QStringLiteral("History"));
}

void tst_PageRebuild::damagedByteOfReservedSpaceInTheHeaderCostsNoRow_data()
{
    QTest::addColumn<int>("reserved");
    QTest::newRow("its lowest bit") << 1;
    QTest::newRow("its highest bit") << 128;
    QTest::newRow("every bit") << 255;
}

// The header's byte of the space reserved at each page's end, which the
// program leaves at 0, damaged: SQLite then reads no page as it was written,
// though every page is whole. The pages are read with the byte put back, and
// every row is kept with nothing said lost. A file that truly reserves space
// (made by SQLite on request) is read with it.
void tst_PageRebuild::damagedByteOfReservedSpaceInTheHeaderCostsNoRow()
{
    QFETCH(int, reserved);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("coached.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    file[20] = char(reserved);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.report.lost.size(), 0);
    QVERIFY(!repair.tablesMadeAnew);
    QCOMPARE(allRows(path), before);

    const QString kept = copyOf(m_coached, home, QStringLiteral("reserving.mdb"));
    QVERIFY(!kept.isEmpty());
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(kept).constData(), &db), SQLITE_OK);
        int bytes = std::min(reserved, 32);
        QCOMPARE(sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &bytes), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    PageReader reader;
    QVERIFY(reader.open(kept));
    QCOMPARE(reader.usableSize(), m_pageSize - std::min(reserved, 32));
    QVERIFY(!reader.headerPutBack());
    QCOMPARE(allRows(kept), before);
}

void tst_PageRebuild::headerFieldThePagesContradictCostsNoRow_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("page size 8192") << 16 << QByteArray::fromHex("2000");
    QTest::newRow("page size 1024") << 16 << QByteArray::fromHex("0400");
    QTest::newRow("page size 512") << 16 << QByteArray::fromHex("0200");
    QTest::newRow("page size 65536") << 16 << QByteArray::fromHex("0001");
    QTest::newRow("page size 4095, no size at all") << 16 << QByteArray::fromHex("0fff");
    QTest::newRow("page size 0") << 16 << QByteArray::fromHex("0000");
    QTest::newRow("text encoding UTF-16le") << 56 << QByteArray::fromHex("00000002");
    QTest::newRow("text encoding UTF-16be") << 56 << QByteArray::fromHex("00000003");
    QTest::newRow("text encoding 7, none at all") << 56 << QByteArray::fromHex("00000007");
    QTest::newRow("auto-vacuum, without pointer-map pages")
        << 52 << QByteArray::fromHex("00000005");
    QTest::newRow("version of the format to read 3") << 19 << QByteArray::fromHex("03");
    QTest::newRow("largest fraction of a page a row keeps") << 21 << QByteArray::fromHex("20");
    QTest::newRow("format of the definitions 5") << 44 << QByteArray::fromHex("00000005");
}

// A field of the file's header that the program writes one way (pages of
// 4,096 bytes, UTF-8 texts, no auto-vacuum; the format's versions and
// fractions) damaged, every page whole: SQLite reads the file by its header,
// and not as it was written, or not at all. The pages contradict the field,
// or it holds a value no file holds: it is put back, and the file read as
// written, every row kept (a row whose text runs on over overflow pages too)
// with nothing said lost or made anew.
void tst_PageRebuild::headerFieldThePagesContradictCostsNoRow()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("coached.mdb"));
    QVERIFY(!path.isEmpty());
    addLongPage(path, QStringLiteral("Card"), QLatin1Char('c'), 7000);
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    file.replace(offset, bytes.size(), bytes);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    QCOMPARE(repair.report.lost.size(), 0);
    QVERIFY(!repair.tablesMadeAnew);
    QCOMPARE(allRows(path), before);
}

// Files SQLite truly made otherwise than the program makes them (pages of
// 8,192 or 512 bytes, a file that vacuums itself, with its pointer-map pages)
// are read as their headers tell: nothing of them is put back.
void tst_PageRebuild::headerFieldsThePagesAgreeWithAreReadAsTheyStand()
{
    TestHome home;
    const struct
    {
        const char *statements;
        int pageSize;
        bool pointerMap;
    } made[] = {{"PRAGMA page_size = 8192; VACUUM", 8192, false},
                {"PRAGMA page_size = 512; VACUUM", 512, false},
                {"PRAGMA auto_vacuum = FULL; VACUUM", m_pageSize, true}};
    for (const auto &[statements, pageSize, pointerMap] : made) {
        const QString path = copyOf(m_coached, home, QStringLiteral("made%1.mdb").arg(pageSize));
        QVERIFY(!path.isEmpty());
        QVERIFY(runPastTheEngine(path, statements));
        PageReader reader;
        QVERIFY2(reader.open(path), statements);
        QVERIFY2(!reader.headerPutBack(), statements);
        QCOMPARE(reader.usableSize(), pageSize);
        QCOMPARE(reader.pagesOutsideTrees().contains(2), pointerMap);
    }
}

void tst_PageRebuild::pagesShiftedByAPageCutOutOrPutInAreReadWhereTheyStand_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("copy"); // the page put in a copy of the page before it, not zeros
    QTest::newRow("the third page cut out") << "third" << true << false;
    QTest::newRow("a leaf of History cut out") << "History" << true << false;
    QTest::newRow("the last leaf of Sheets cut out") << "Sheets" << true << false;
    QTest::newRow("a page of zeros put in as the third") << "third" << false << false;
    QTest::newRow("a page of zeros put in before a leaf of History") << "History" << false << false;
    QTest::newRow("a page of zeros put in before the last leaf of Sheets")
        << "Sheets" << false << false;
    // The page after the password's, one place over, is read alike where it
    // is named: the password's page tells where the shift begins.
    QTest::newRow("a page of zeros put in before the password's page")
        << "_vantrel_password" << false << false;
    // The page put in a leaf of the catalogue, read where the password's page
    // is named: a table's page, though not the password's.
    QTest::newRow("a copy of a leaf of the catalogue put in before the password's page")
        << "_vantrel_password" << false << true;
}

// A copy that went wrong: a page cut out of the file, or one put in, and
// every page after it one place nearer the start or the end. Each table
// keeps only its own rows, and every loss is named: the pages are read where
// they now stand, and only the rows of a leaf cut out are lost (a number
// that the pages alone cannot tell: they "may be missing").
void tst_PageRebuild::pagesShiftedByAPageCutOutOrPutInAreReadWhereTheyStand()
{
    QFETCH(QString, where);
    QFETCH(bool, cut);
    QFETCH(bool, copy);
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("coached.mdb"));
    QVERIFY(!path.isEmpty());
    addLongPage(path, QStringLiteral("Card"), QLatin1Char('c'), 7000);
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> leaves = where == "third" ? QList<int>{3} : leafPagesOf(path, where);
    QVERIFY(!leaves.isEmpty());
    const int page = where == "History" ? leaves.at(leaves.size() / 2) : leaves.last();
    // The rows of the page cut out, where it is a table's leaf.
    QString table;
    qint64 rows = 0;
    for (const QString &name : ExpectedTableNames()) {
        if (cut && leafPagesOf(path, name).contains(page)) {
            table = name;
            rows = rowsOnPagesUpTo(path, page).value(name) - rowsOnPagesUpTo(path, page - 1).value(name);
        }
    }
    QByteArray file = FileBytes::of(path);
    const qsizetype at = qsizetype(page - 1) * m_pageSize;
    if (cut)
        file.remove(at, m_pageSize);
    else
        file.insert(at,
                    copy ? file.mid(at - m_pageSize, m_pageSize) : QByteArray(m_pageSize, '\0'));
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    const QString unnamed = unnamedLoss(before, after, repair.report);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    for (const QString &name : ExpectedTableNames()) {
        QVERIFY2(name == table ? after.value(name).size() >= before.value(name).size() - rows
                               : after.value(name) == before.value(name),
                 qPrintable(QStringLiteral("%1: %2 rows of %3")
                                .arg(name)
                                .arg(after.value(name).size())
                                .arg(before.value(name).size())));
    }
    for (const LostRows &lost : repair.report.lost)
        QVERIFY2(lost.table == table, qPrintable(lost.table + " named, though it lost nothing"));
}

// The chosen path goes through a linked folder and then "..": the file
// system reads it as the file beside the folder the link leads to, and that
// damaged file is the one rebuilt. The sound file that the path's text names
// (the folder above the link) is left as it was.
void tst_PageRebuild::pathWithDotDotAfterALinkedFolderRebuildsTheFileItLeadsTo()
{
    TestHome home;
    QVERIFY(QDir().mkpath(home.file(QStringLiteral("a/deep/target"))));
    QVERIFY(QFile::link(home.file(QStringLiteral("a/deep/target")),
                        home.file(QStringLiteral("linkdir"))));
    const QString damaged = copyOf(m_new, home, QStringLiteral("a/deep/team.mdb"));
    const QString decoy = copyOf(m_new, home, QStringLiteral("team.mdb"));
    QVERIFY(!damaged.isEmpty() && !decoy.isEmpty());
    QByteArray file = FileBytes::of(damaged);
    QVERIFY(damageDefinitionOfSkills(file));
    QVERIFY(FileBytes::write(damaged, file));
    const QByteArray sound = FileBytes::of(decoy);

    ExpectedTablesRepair repair;
    QCOMPARE(errorNumberOf([&] {
                 repair = RepairWithExpectedTables(home.file(QStringLiteral("linkdir/../team.mdb")),
                                                   DatabasePassword(), ExpectedTableDefs());
             }),
             0);
    QVERIFY(repair.report.rebuilt);
    QVERIFY2(FileBytes::of(decoy) == sound, "the file the path's text names was rebuilt");
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("team.mdb")});
    QCOMPARE(FileBytes::of(repair.report.keptCopy), file);
    QCOMPARE(QFileInfo(repair.report.keptCopy).canonicalPath(), QFileInfo(damaged).canonicalPath());
    QCOMPARE(allRows(damaged), allRows(m_new));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return repairAndWriteOutcome(app.arguments().at(2), app.arguments().at(3));
    tst_PageRebuild test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
void tst_PageRebuild::lostWriteOfALeafIsToldBesideADamagedIndex_data()
{
    QTest::addColumn<QString>("index"); // the index whose leaf is damaged; none where empty
    QTest::addColumn<int>("which");     // its first leaf (0), its middle one (1) or its last (-1)
    QTest::addColumn<bool>("zeroed");   // zeroed, else its cell pointers overwritten
    // Where given, the leaf is swapped with the middle leaf of this index
    // (of the table and column named) instead.
    QTest::addColumn<QStringList>("swappedWith");
    QTest::addColumn<int>("sheet"); // the sheet row 1949 moved to
    // Damaged too: none, a column name of History's definition (SQLite reads
    // the definitions, the repair goes to the rebuild from the pages), or the
    // leaf of the catalogue that holds Workouts' (SQLite reads none of them).
    QTest::addColumn<QString>("definitions");
    // Another index whose first page (above its leaves) is damaged too; none
    // where empty.
    QTest::addColumn<QString>("inner");
    for (const QString &definitions :
         {QString(), QStringLiteral("column name"), QStringLiteral("catalogue leaf")}) {
        const QString also = definitions.isEmpty() ? QString()
                             : definitions == QLatin1String("column name")
                                 ? QStringLiteral(", and a damaged column name")
                                 : QStringLiteral(", and a damaged leaf of definitions");
        QTest::addRow("the lost write alone%s", qPrintable(also))
            << QString() << 0 << false << QStringList() << 150 << definitions << QString();
        QTest::addRow("beside a zeroed leaf of an index of keys%s", qPrintable(also))
            << QStringLiteral("History|PrimaryKey|r") << -1 << true << QStringList() << 150
            << definitions << QString();
        // With a damaged definition, the damaged leaf of the index of sheets
        // that lists the moved row alone: the index then tells the row only
        // by where its older sheet would stand.
        if (definitions.isEmpty()) {
            QTest::addRow(
                "beside a damaged leaf of the index of sheets that lists none of its rows")
                << QStringLiteral("HistorySheetID") << 0 << false << QStringList() << 150
                << definitions << QString();
            QTest::addRow("beside a zeroed leaf of the index of sheets that lists the moved row")
                << QStringLiteral("HistorySheetID") << 0 << true << QStringList() << 1
                << definitions << QString();
            // The index of sheets alone reads whole: what reads of the
            // others lists the rows lost too.
            QTest::addRow("beside a damaged leaf of an index of keys and a damaged first page "
                          "of the other")
                << QStringLiteral("History|PrimaryKey|r") << 0 << false << QStringList() << 150
                << definitions << QStringLiteral("History|HistoryID|p");
            QTest::addRow(
                "beside a leaf of the index of sheets swapped with one of its index of keys")
                << QStringLiteral("HistorySheetID") << 1 << false
                << QStringList{QStringLiteral("History"), QStringLiteral("HistoryID")} << 1
                << definitions << QString();
            QTest::addRow("beside the leaf of the index of sheets that lists the moved row "
                          "swapped with one of another table's index")
                << QStringLiteral("HistorySheetID") << 0 << false
                << QStringList{QStringLiteral("Sheets"), QStringLiteral("SheetBookID")} << 1
                << definitions << QString();
        }
        QTest::addRow("beside a damaged leaf of the index of sheets that lists the moved row%s",
                      qPrintable(also))
            << QStringLiteral("HistorySheetID") << 0 << false << QStringList() << 1
            << definitions << QString();
    }
}

// A History leaf put back to an older state of the file, as a write the disk
// lost leaves it: the rows added to it since are gone, and a row changed since
// holds its older sheet. The table reads whole and is kept as it reads; the
// rows its indexes list that it lacks are named lost, exactly, and the row
// they list with its newer sheet is named to check. A leaf of one of its
// indexes damaged beside it changes nothing of that: the indexes that read
// whole count the rows lost, and what of the damaged one reads still tells
// the row to check: where the leaf that lists the row's newer sheet is the
// damaged one, the index, read where the row's older sheet would stand,
// lacks it there. A leaf of the index of sheets swapped with another index's
// reads without an error, and the index lists keys twice, or rows with the
// other index's values: between entries that agree with their rows it still
// lists the moved row with its newer sheet, or lacks it where its older sheet
// would stand. So too where a damaged definition sends the repair to the
// rebuild from the pages, and where SQLite then reads no index at all: the
// indexes are read from their pages.
void tst_PageRebuild::lostWriteOfALeafIsToldBesideADamagedIndex()
{
    QFETCH(QString, index);
    QFETCH(int, which);
    QFETCH(bool, zeroed);
    QFETCH(QStringList, swappedWith);
    QFETCH(int, sheet);
    QFETCH(QString, definitions);
    QFETCH(QString, inner);
    TestHome home;
    const QString older = copyOf(m_coached, home, QStringLiteral("older.mdb"));
    const QString path = copyOf(m_coached, home, QStringLiteral("lost.mdb"));
    QVERIFY(!older.isEmpty() && !path.isEmpty());
    // Since the older state: 93 results of later sheets added, and row 1949
    // (on the last leaf then, sheet 149) moved to another sheet.
    QVERIFY(runPastTheEngine(
        path, qPrintable(
                  QStringLiteral(
                      "BEGIN; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                      "i < 92) INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                      "SELECT 100 + i % 50, '2026-05-01', i FROM n; UPDATE History SET "
                      "HistorySheetID = %1 WHERE HistoryID = 1949; COMMIT")
                      .arg(sheet))));
    const QHash<QString, Rows> before = allRows(path);
    const QByteArray was = FileBytes::of(older);
    int definitionsLeaf = 0;
    if (definitions == QLatin1String("catalogue leaf")) {
        const auto db = openWithPassword(path);
        definitionsLeaf = PageDamage::catalogueLeafOf(*db, QStringLiteral("Workouts"));
        QVERIFY(definitionsLeaf > 1 &&
                definitionsLeaf != PageDamage::catalogueLeafOf(*db, QStringLiteral("History")));
    }
    QByteArray file = FileBytes::of(path);
    if (definitions == QLatin1String("column name"))
        QVERIFY(damageColumnName(file, false));
    const QList<int> olderLeaves = leafPagesOf(older, QStringLiteral("History"));
    const int leaf = olderLeaves.last();
    PageReader reader;
    QVERIFY(reader.open(older));
    QVERIFY(reader.leafKeys(leaf).contains(1949));
    QVERIFY(leafPagesOf(path, QStringLiteral("History")).contains(leaf));
    const qsizetype at = qsizetype(leaf - 1) * m_pageSize;
    QVERIFY(file.mid(at, m_pageSize) != was.mid(at, m_pageSize));
    file.replace(at, m_pageSize, was.mid(at, m_pageSize));
    // The rows lost: those of the newer leaf the older one lacks.
    qsizetype lost = 0;
    {
        PageReader newer;
        QVERIFY(newer.open(path));
        const QList<std::optional<qint64>> olderKeys = reader.leafKeys(leaf);
        for (const std::optional<qint64> &key : newer.leafKeys(leaf))
            lost += olderKeys.contains(key) ? 0 : 1;
    }
    QVERIFY(lost > 0);
    if (!index.isEmpty()) {
        const QString name = index.contains('|')
                                 ? index
                                 : indexOn(path, QStringLiteral("History"), index);
        const QList<int> leaves = leafPagesOf(path, name);
        QVERIFY(leaves.size() > 2);
        const int damaged = which < 0 ? leaves.last() : leaves.at(which * leaves.size() / 2);
        if (!swappedWith.isEmpty()) {
            const QList<int> others =
                leafPagesOf(path, indexOn(path, swappedWith.at(0), swappedWith.at(1)));
            const int other = others.value(others.size() / 2);
            QVERIFY(other > 1 && other != damaged);
            const QByteArray swapped = file.mid(qsizetype(other - 1) * m_pageSize, m_pageSize);
            file.replace(qsizetype(other - 1) * m_pageSize, m_pageSize,
                         file.mid(qsizetype(damaged - 1) * m_pageSize, m_pageSize));
            file.replace(qsizetype(damaged - 1) * m_pageSize, m_pageSize, swapped);
        } else if (zeroed) {
            file.replace(qsizetype(damaged - 1) * m_pageSize, m_pageSize,
                         QByteArray(m_pageSize, '\0'));
        } else {
            file.replace(qsizetype(damaged - 1) * m_pageSize + 8, 64, QByteArray(64, '\xff'));
        }
    }
    if (definitionsLeaf > 0)
        file.replace(qsizetype(definitionsLeaf - 1) * m_pageSize + 8, 64, QByteArray(64, '\xff'));
    if (!inner.isEmpty()) {
        const QList<int> pages = pagesOf(path, inner);
        QVERIFY(pages.size() > leafPagesOf(path, inner).size());
        file.replace(qsizetype(pages.first() - 1) * m_pageSize + 12, 64, QByteArray(64, '\xff'));
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &table : ExpectedTableNames()) {
        if (table != QLatin1String("History"))
            QVERIFY2(after.value(table) == before.value(table), qPrintable(table));
    }
    const Rows &history = after.value(QStringLiteral("History"));
    QCOMPARE(history.size(), before.value(QStringLiteral("History")).size() - lost);
    qsizetype altered = 0;
    for (auto row = history.cbegin(); row != history.cend(); ++row)
        altered += row.value() == before.value(QStringLiteral("History")).value(row.key()) ? 0 : 1;
    QCOMPARE(altered, 1);
    // Of the other tables, those whose definitions were lost with the leaf of
    // the catalogue may be named as having lost rows.
    QStringList named;
    for (const LostRows &rows : repair.report.lost) {
        if (definitionsLeaf == 0 || rows.table == QLatin1String("History"))
            named.append(QStringLiteral("%1 lost %2").arg(rows.table).arg(rows.rows));
    }
    for (const RowsToCheck &rows : repair.report.toCheck)
        named.append(QStringLiteral("%1 to check %2").arg(rows.table).arg(rows.rows));
    QCOMPARE(named.join(QStringLiteral("; ")),
             QStringLiteral("History lost %1; History to check 1").arg(lost));
}

// A History leaf lost, and a copy of it past the file's last page that no
// tree leads to, one of whose rows names another sheet: the copy gives back
// the rows the indexes list with its values, and the row they list
// otherwise is left out, not kept to check, and counted.
void tst_PageRebuild::rowOfThePagesAnIndexListsOtherwiseIsLeftOut()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("copy.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("History"));
    QVERIFY(leaves.size() > 2);
    const int leaf = leaves.at(leaves.size() / 2);
    QByteArray file = FileBytes::of(path);
    QByteArray copy = file.mid(qsizetype(leaf - 1) * m_pageSize, m_pageSize);
    // The sheet of the leaf's first row whose sheet takes one byte, one higher.
    qsizetype sheet = -1;
    for (const qsizetype cell : cellsOf(file, leaf, m_pageSize)) {
        qsizetype at = cell - qsizetype(leaf - 1) * m_pageSize;
        varintAt(copy, at);
        varintAt(copy, at);
        const RecordAt record = recordAt(copy, at);
        if (record.types.size() > 2 && copy.at(record.types.at(1)) == 1) {
            sheet = record.values.at(1);
            break;
        }
    }
    QVERIFY(sheet > 0);
    copy[sheet] = char(copy.at(sheet) + 1);
    file.replace(qsizetype(leaf - 1) * m_pageSize, m_pageSize, QByteArray(m_pageSize, '\0'));
    file.append(copy);
    qToBigEndian<quint32>(quint32(file.size() / m_pageSize), file.data() + 28);
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString other =
        otherThanRowsLost(QStringLiteral("History"), 1, before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
}

// Half the rows of the leaf of Sheets with both their book and their skill
// changed: both indexes of those columns list them otherwise. The table
// reads whole, and a leaf only half of whose rows two indexes list otherwise
// is still its own (only most of them would tell another table's leaf): every
// row is kept as it reads, and those the indexes list otherwise are named to
// check.
void tst_PageRebuild::leafHalfOfWhoseRowsTwoIndexesListOtherwiseIsItsTables()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("half.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("Sheets"));
    QCOMPARE(leaves.size(), 1);
    QByteArray file = FileBytes::of(path);
    const QList<qsizetype> cells = cellsOf(file, leaves.first(), m_pageSize);
    QVERIFY(cells.size() % 2 == 0);
    // A value of one byte one off, or a value held in its type alone (0 or 1)
    // the other one.
    const auto change = [&file](const RecordAt &record, int field) {
        const char type = file.at(record.types.at(field));
        if (type == 1)
            file[record.values.at(field)] = char(file.at(record.values.at(field)) ^ 1);
        else if (type == 8 || type == 9)
            file[record.types.at(field)] = char(type ^ 1);
        return type == 1 || type == 8 || type == 9;
    };
    for (qsizetype i = 0; i < cells.size(); i += 2) {
        qsizetype at = cells.at(i);
        varintAt(file, at);
        varintAt(file, at);
        const RecordAt record = recordAt(file, at);
        QVERIFY(record.types.size() == 3 && change(record, 1) && change(record, 2));
    }
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    for (const QString &table : ExpectedTableNames()) {
        if (table != QLatin1String("Sheets"))
            QVERIFY2(after.value(table) == before.value(table), qPrintable(table));
    }
    QCOMPARE(after.value(QStringLiteral("Sheets")).size(), cells.size());
    QVERIFY(repair.report.lost.isEmpty());
    QCOMPARE(repair.report.toCheck.size(), 1);
    QCOMPARE(repair.report.toCheck.first().table, QStringLiteral("Sheets"));
    QCOMPARE(repair.report.toCheck.first().rows, qint64(cells.size() / 2));
}

namespace {

// The messages of SQLite's own check of a file, all of them.
QStringList checkMessages(const QString &path)
{
    QStringList messages;
    sqlite3 *raw = nullptr;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(raw, "PRAGMA integrity_check(100000)", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            messages += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                            .split(QLatin1Char('\n'));
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return messages;
}

} // namespace

// One row of History that SQLite cannot read at all (a value of one byte read
// as NULL, its payload one byte longer than its types): SQLite's check stops
// there, and the tables it would have held against their indexes after it
// are not. A value of one entry of such a table's index changed: the table,
// read whole, is held against its indexes by the repair itself, keeps every
// row and names the row to check.
void tst_PageRebuild::tablesTheCheckStoppedBeforeAreComparedWithTheirIndexes()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("stopped.mdb"));
    QVERIFY(!path.isEmpty());
    const QHash<QString, Rows> before = allRows(path);
    QByteArray file = FileBytes::of(path);
    const int leaf = leafPagesOf(path, QStringLiteral("History")).value(1);
    qint64 unreadable = 0;
    for (const qsizetype cell : cellsOf(file, leaf, m_pageSize)) {
        qsizetype at = cell;
        varintAt(file, at);
        const qint64 key = qint64(varintAt(file, at));
        const RecordAt record = recordAt(file, at);
        if (record.types.size() > 3 && file.at(record.types.at(3)) == 1) {
            file[record.types.at(3)] = 0;
            unreadable = key;
            break;
        }
    }
    QVERIFY(unreadable > 0);
    // The first table whose index's message the stopped check lacks.
    QString table;
    QByteArray damaged;
    for (const auto &[candidate, column] :
         QList<std::pair<QString, QString>>{{"Athletes", "AthleteTeamID"},
                                            {"Books", "BookAthleteID"},
                                            {"Sheets", "SheetBookID"},
                                            {"Teams", "TeamSportID"}}) {
        const QString index = indexOn(path, candidate, column);
        const int indexLeaf = leafPagesOf(path, index).value(0);
        QVERIFY(indexLeaf > 1);
        QByteArray tried = file;
        const qsizetype cell = cellsOf(tried, indexLeaf, m_pageSize).value(0);
        qsizetype at = cell;
        varintAt(tried, at);
        const RecordAt record = recordAt(tried, at);
        QVERIFY(record.types.size() == 2);
        const char type = tried.at(record.types.at(0));
        if (type == 1)
            tried[record.values.at(0)] = char(tried.at(record.values.at(0)) ^ 1);
        else if (type == 8 || type == 9)
            tried[record.types.at(0)] = char(type ^ 1); // 0 for 1, or 1 for 0
        else
            continue;
        QVERIFY(FileBytes::write(path, tried));
        const QStringList messages = checkMessages(path);
        QVERIFY(messages.last().contains(QLatin1String("malformed")));
        if (!messages.join(' ').contains(index)) {
            table = candidate;
            damaged = tried;
            break;
        }
    }
    QVERIFY2(!table.isEmpty(), "the check reached every table");
    QVERIFY(FileBytes::write(path, damaged));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QString other =
        otherThanRowsLost(QStringLiteral("History"), 1, before, allRows(path), repair.report);
    QVERIFY2(other.isEmpty(), qPrintable(other));
    QStringList toCheck;
    for (const RowsToCheck &rows : repair.report.toCheck)
        toCheck.append(QStringLiteral("%1 %2").arg(rows.table).arg(rows.rows));
    QCOMPARE(toCheck, QStringList{table + QStringLiteral(" 1")});
}

// The table definitions lost (the first page's type), so that the file is
// rebuilt from its pages; a History leaf lost, and a copy of it past the
// file's last page that no tree leads to, whose first row's key is that of
// a row deleted before (on a leaf that reads). The copy gives back the rows
// under the keys the lost leaf held, and not the row under the deleted key,
// which its table did not lose.
void tst_PageRebuild::strayLeafGivesOnlyRowsOfKeysItsTableLost()
{
    TestHome home;
    const QString path = copyOf(m_coached, home, QStringLiteral("stray.mdb"));
    QVERIFY(!path.isEmpty());
    constexpr qint64 Deleted = 150; // on the first leaf, its key of two bytes
    QVERIFY(runPastTheEngine(path, "DELETE FROM History WHERE HistoryID = 150"));
    const QHash<QString, Rows> before = allRows(path);
    const QList<int> leaves = leafPagesOf(path, QStringLiteral("History"));
    QVERIFY(leaves.size() > 2);
    const int leaf = leaves.at(leaves.size() / 2);
    QByteArray file = FileBytes::of(path);
    QByteArray copy = file.mid(qsizetype(leaf - 1) * m_pageSize, m_pageSize);
    qsizetype key = cellsOf(file, leaf, m_pageSize).value(0) - qsizetype(leaf - 1) * m_pageSize;
    varintAt(copy, key);
    qsizetype end = key;
    QVERIFY(varintAt(copy, end) > Deleted && end - key == 2);
    copy[key] = char(0x80 | (Deleted >> 7));
    copy[key + 1] = char(Deleted & 0x7f);
    file.replace(qsizetype(leaf - 1) * m_pageSize, m_pageSize, QByteArray(m_pageSize, '\0'));
    file.append(copy);
    qToBigEndian<quint32>(quint32(file.size() / m_pageSize), file.data() + 28);
    file[100] = 0;
    QVERIFY(FileBytes::write(path, file));

    const ExpectedTablesRepair repair = repairChecked(path);
    QVERIFY(repair.report.rebuilt);
    const QHash<QString, Rows> after = allRows(path);
    QVERIFY(!after.value(QStringLiteral("History")).contains(Deleted));
    const QString unnamed = unnamedLoss(before, after, repair.report);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    QCOMPARE(after.value(QStringLiteral("History")).size(),
             before.value(QStringLiteral("History")).size() - 1);
}

#include "tst_pagerebuild.moc"
