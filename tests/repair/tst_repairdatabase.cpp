// The repair of a damaged file as a whole (RepairDatabase): the rows it saves
// from pages that still read, what it names lost, the numbers it gives on, the
// copy of the damaged file it keeps and the progress it gives.

#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/WorkApart.h"
#include "repair/RepairDatabase.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeProgressSink.h"
#include "support/FileBytes.h"
#include "support/PageDamage.h"
#include "support/SmallTables.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <limits>
#include <optional>

namespace {

using namespace SmallTables;

int integrityErrors(Database &db)
{
    Recordset rs = db.openRecordset(QStringLiteral("PRAGMA integrity_check"));
    return rs.value(0).toString() == QLatin1String("ok") ? 0 : rs.recordCount();
}

} // namespace

class TestRepairDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repairRebuildsADamagedIndexKeepingRowsAndAutonumber_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("plain name") << QStringLiteral("Athletes");
        QTest::newRow("parenthesis in the name") << QStringLiteral("Athletes (2019)");
        QTest::newRow("quotes and brackets") << QStringLiteral("Team \"A\" [old]");
    }
    void repairRebuildsADamagedIndexKeepingRowsAndAutonumber()
    {
        QFETCH(QString, table);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        const QString name = QLatin1Char('"') + QString(table).replace("\"", "\"\"") + '"';
        int rootPage = 0;
        int pageSize = 0;
        {
            auto db = Database::create(path);
            TableDef def = athletesTable();
            def.name = table;
            db->createTable(def);
            for (int i = 1; i <= 50; ++i)
                db->execute("INSERT INTO " + name +
                                " (AthleteLastName, AthleteTeamID) VALUES (?, ?)",
                            {QStringLiteral("Athlete %1").arg(i), i % 4});
            // The autonumber stands at 50; keys of deleted rows are never given again.
            db->execute("DELETE FROM " + name + " WHERE AthleteID > ?", {40});
            rootPage = db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                        "type='index' AND name = ?"),
                                         {QString(table + "|AthleteTeamID|")})
                           .value(0)
                           .toInt();
            pageSize = PageDamage::pageSize(*db);
        }
        const QByteArray sound = FileBytes::of(path);
        QVERIFY(!RepairDatabase(path).rebuilt); // a sound file is left as it is
        QCOMPARE(FileBytes::of(path), sound);
        PageDamage::overwrite(path, {rootPage}, pageSize);
        const QByteArray damaged = FileBytes::of(path);

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QVERIFY(report.lost.isEmpty());
        QCOMPARE(report.keptCopy, home.file(QStringLiteral("a_damaged.mdb")));
        QCOMPARE(FileBytes::of(report.keptCopy), damaged);
        QVERIFY(ownerOnly(report.keptCopy));
        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        QCOMPARE(count(*db, name), 40);
        QVERIFY(db->tableDef(table).hasIndex(QStringLiteral("AthleteTeamID")));
        db->execute("INSERT INTO " + name + " (AthleteLastName) VALUES (?)", {"Next"});
        QCOMPARE(db->lastInsertId(), 51);
    }

    void repairGivesItsProgressAgainWhileItWorks()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("history.mdb"));
        {
            auto db = Database::create(path);
            db->createTable(historyTable({QStringLiteral("HistorySheetID")}));
            Transaction tx(*db);
            addHistoryRows(*db, 20000);
            tx.commit();
            const QList<PageDamage::Leaf> leaves =
                PageDamage::leavesOf(*db, QStringLiteral("History"));
            const int pageSize = PageDamage::pageSize(*db);
            db.reset();
            PageDamage::overwrite(path, {leaves.at(leaves.size() / 2).page}, pageSize);
        }
        FakeProgressSink progress;
        QVERIFY(RepairDatabase(path, {}, {}, &progress).rebuilt);
        // SQLite's check of the whole file, a step that counts nothing, gives
        // its progress again while it runs; so does the map of the pages
        // (with the first table's copy) before the first object is counted.
        const QStringList &steps = progress.steps;
        QVERIFY2(steps.size() > 4, qPrintable(steps.join(", ")));
        QCOMPARE(steps.at(0), QStringLiteral("begin 0"));
        QCOMPARE(steps.at(1), QStringLiteral("value 0"));
        const qsizetype checked = steps.indexOf(QStringLiteral("end"));
        QVERIFY(checked > 1);
        QVERIFY2(steps.at(checked + 1).startsWith(QStringLiteral("begin ")),
                 qPrintable(steps.join(", ")));
        QCOMPARE(steps.at(checked + 2), QStringLiteral("value 0"));
        // The rebuilt file goes to the disk under a step of its own. Every
        // report comes on this thread, though the check and the flush run
        // on threads of their own.
        const qsizetype counted = steps.lastIndexOf(QStringLiteral("end"), steps.size() - 2);
        QCOMPARE(steps.mid(counted + 1).join(", ").remove(QStringLiteral(", value 0")),
                 QStringLiteral("begin 0, end"));
        QCOMPARE(progress.offThread.load(), 0);
    }

    void repairSavesEveryRowOutsideTheDamagedPages_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<bool>("threads"); // false: no thread to be had for work apart
        QTest::newRow("rows known from an index") << true << true;
        QTest::newRow("no index") << false << true;
        QTest::newRow("rows known from an index, no thread to be had") << true << false;
    }
    void repairSavesEveryRowOutsideTheDamagedPages()
    {
        QFETCH(bool, indexed);
        QFETCH(bool, threads);
        TestHome home;
        const QString path = home.file(QStringLiteral("history.mdb"));
        const int total = 20000;
        QSet<qint64> lost;
        QList<int> pages;
        int pageSize = 0;
        {
            auto db = Database::create(path);
            const TableDef history = historyTable(
                indexed ? QStringList{QStringLiteral("HistorySheetID")} : QStringList());
            db->createTable(history);
            Transaction tx(*db);
            addHistoryRows(*db, total);
            tx.commit();
            // The table's leaf pages in key order; the keys run from 1 without gaps.
            const QList<PageDamage::Leaf> leaves =
                PageDamage::leavesOf(*db, QStringLiteral("History"));
            QVERIFY(leaves.size() > 40);
            const QList<qsizetype> damaged = {leaves.size() / 4, leaves.size() / 2,
                                              leaves.size() / 2 + 1};
            qint64 firstKey = 1;
            for (qsizetype i = 0; i < leaves.size(); ++i) {
                if (damaged.contains(i)) {
                    pages.append(leaves.at(i).page);
                    for (int k = 0; k < leaves.at(i).rows; ++k)
                        lost.insert(firstKey + k);
                }
                firstKey += leaves.at(i).rows;
            }
            pageSize = PageDamage::pageSize(*db);
        }
        PageDamage::overwrite(path, pages, pageSize);
        const QByteArray damagedBytes = FileBytes::of(path);

        // Where the system gives no thread, the work meant for one is done
        // on the repair's own; with a sink, as the window gives one, the
        // flush of the rebuilt file asks for one too.
        std::optional<ThreadsRefused> noThreads;
        FakeProgressSink progress;
        if (!threads)
            noThreads.emplace();
        const RepairReport report = RepairDatabase(path, {}, {}, threads ? nullptr : &progress);
        noThreads.reset();
        QVERIFY(report.rebuilt);
        QCOMPARE(report.lost.size(), 1);
        QCOMPARE(report.lost.first().table, QStringLiteral("History"));
        // Without an index nothing tells which rows the damaged pages held.
        QCOMPARE(report.lost.first().rows, indexed ? qint64(lost.size()) : -1);
        QCOMPARE(FileBytes::of(report.keptCopy), damagedBytes);
        QVERIFY(ownerOnly(report.keptCopy));

        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        qint64 expected = 1;
        int saved = 0;
        int wrong = 0;
        for (Recordset rs =
                 db->openRecordset(QStringLiteral("SELECT * FROM History ORDER BY HistoryID"));
             !rs.eof(); rs.moveNext()) {
            while (lost.contains(expected))
                ++expected;
            if (rs.value(QStringLiteral("HistoryID")).toLongLong() != expected ||
                rs.value(QStringLiteral("HistorySheetID")).toInt() != expected % 40 ||
                rs.value(QStringLiteral("HistoryValue")).toString() !=
                    QStringLiteral("Value %1").arg(expected))
                ++wrong;
            ++expected;
            ++saved;
        }
        QCOMPARE(wrong, 0);
        QCOMPARE(saved, total - int(lost.size()));
        db->execute(QStringLiteral("INSERT INTO History (HistorySheetID) VALUES (?)"), {1});
        QCOMPARE(db->lastInsertId(), qint64(total + 1));
    }

    // A damaged interior page hides every row beneath it from SQLite; the
    // rows are still on their leaf pages, and are saved from there. So are
    // they where the tree's first page and an interior page below it were
    // swapped: the tree then reads whole without the leaves of the other
    // interior pages, which no tree leads to any more.
    void repairSavesTheRowsUnderADamagedInteriorPageFromTheirLeaves_data()
    {
        QTest::addColumn<bool>("firstIndexDamaged");
        QTest::addColumn<bool>("swappedWithFirstPage");
        QTest::newRow("every index reads") << false << false;
        QTest::newRow("one index damaged, another reads") << true << false;
        QTest::newRow("swapped with the first page") << false << true;
    }
    void repairSavesTheRowsUnderADamagedInteriorPageFromTheirLeaves()
    {
        QFETCH(bool, firstIndexDamaged);
        QFETCH(bool, swappedWithFirstPage);
        TestHome home;
        const QString path = home.file(QStringLiteral("history.mdb"));
        const int total = 12000;
        QList<int> pages;
        int pageSize = 0;
        {
            auto db = Database::create(path);
            db->createTable(historyTable(
                {QStringLiteral("HistorySheetID"), QStringLiteral("HistoryValue")}, 255));
            db->createTable({QStringLiteral("Notes"), {text(QStringLiteral("NoteText"))}, {}});
            Transaction tx(*db);
            for (int i = 1; i <= total; ++i)
                db->execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryValue) "
                                           "VALUES (?, ?)"),
                            {i % 40, QStringLiteral("Value %1 ").arg(i).leftJustified(200, 'x')});
            for (int i = 1; i <= 30; ++i)
                db->execute(QStringLiteral("INSERT INTO Notes (NoteText) VALUES (?)"),
                            {QStringLiteral("Note %1").arg(i)});
            tx.commit();
            const QList<PageDamage::Leaf> inners =
                PageDamage::innerPagesOf(*db, QStringLiteral("History"));
            QVERIFY(inners.size() >= 2);
            pages.append(inners.first().page);
            if (swappedWithFirstPage)
                pages.append(db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                              "WHERE name = 'History'"))
                                 .value(0)
                                 .toInt());
            if (firstIndexDamaged)
                pages.append(
                    db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                     "name = 'History|HistorySheetID|'"))
                        .value(0)
                        .toInt());
            pageSize = PageDamage::pageSize(*db);
        }
        if (swappedWithFirstPage)
            PageDamage::swap(path, pages.at(0), pages.at(1), pageSize);
        else
            PageDamage::overwrite(path, pages, pageSize);

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QVERIFY2(report.lost.isEmpty(),
                 qPrintable(QStringLiteral("%1 rows lost").arg(report.lost.value(0).rows)));
        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        QCOMPARE(count(*db, QStringLiteral("History")), total);
        int asTheyWere = 0;
        for (Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM History")); !rs.eof();
             rs.moveNext()) {
            const qint64 id = rs.value(QStringLiteral("HistoryID")).toLongLong();
            asTheyWere += rs.value(QStringLiteral("HistorySheetID")).toLongLong() == id % 40 &&
                          rs.value(QStringLiteral("HistoryValue")).toString() ==
                              QStringLiteral("Value %1 ").arg(id).leftJustified(200, 'x');
        }
        QCOMPARE(asTheyWere, total);
        QCOMPARE(count(*db, QStringLiteral("Notes")), 30);
    }

    // A table without a key column (the program's Config and Users) keeps the
    // keys SQLite gave its rows, whether they read through SQLite or come
    // from leaf pages SQLite can no longer reach; no row of a whole leaf is
    // lost to another row that took its key.
    void repairKeepsTheRowKeysOfATableWithoutAKeyColumn_data()
    {
        QTest::addColumn<bool>("leafCutOff");
        QTest::newRow("its rows read whole, another table damaged") << false;
        QTest::newRow("a child pointer of its root damaged, the leaf whole") << true;
    }
    void repairKeepsTheRowKeysOfATableWithoutAKeyColumn()
    {
        QFETCH(bool, leafCutOff);
        TestHome home;
        const QString path = home.file(QStringLiteral("config.mdb"));
        QHash<qint64, QStringList> before;
        int pageSize = 0;
        QList<int> damaged;
        {
            auto db = Database::create(path);
            db->createTable({QStringLiteral("Config"),
                             {text(QStringLiteral("ConfigName")),
                              text(QStringLiteral("ConfigDescription"), 100),
                              text(QStringLiteral("ConfigValue"), 100)},
                             {}});
            db->createTable(historyTable({QStringLiteral("HistorySheetID")}));
            Transaction tx(*db);
            for (int i = 1; i <= 444; ++i)
                db->execute(QStringLiteral("INSERT INTO Config VALUES (?, ?, ?)"),
                            {QStringLiteral("Option %1").arg(i),
                             QStringLiteral("What option %1 is for").arg(i).leftJustified(60, '.'),
                             QStringLiteral("%1").arg(i * 7).leftJustified(30, '0')});
            addHistoryRows(*db, 2000);
            // Keys freed in the middle: rows copied under new keys would not
            // keep theirs.
            db->execute(QStringLiteral("DELETE FROM Config WHERE rowid % 11 = 5"));
            tx.commit();
            for (Recordset rs = db->openRecordset(QStringLiteral("SELECT rowid, * FROM Config"));
                 !rs.eof(); rs.moveNext())
                before.insert(
                    rs.value(0).toLongLong(),
                    {rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString()});
            QVERIFY(PageDamage::leavesOf(*db, QStringLiteral("Config")).size() >= 10);
            pageSize = PageDamage::pageSize(*db);
            if (leafCutOff)
                damaged.append(db->openRecordset(QStringLiteral("SELECT rootpage FROM "
                                                                "sqlite_master WHERE name = "
                                                                "'Config'"))
                                   .value(0)
                                   .toInt());
            else
                damaged.append(PageDamage::leavesOf(*db, QStringLiteral("History")).at(3).page);
        }
        QCOMPARE(before.size(), 404);
        if (leafCutOff) {
            // The root's second child pointer names a page far past the file's end.
            QByteArray file = FileBytes::of(path);
            const qsizetype root = qsizetype(damaged.first() - 1) * pageSize;
            QCOMPARE(int(file.at(root)), 5); // an interior page of a table
            const qsizetype cell = root + qFromBigEndian<quint16>(file.constData() + root + 14);
            qToBigEndian(quint32(0x7fffff00), file.data() + cell);
            QVERIFY(FileBytes::write(path, file));
        } else {
            PageDamage::overwrite(path, damaged, pageSize);
        }

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        QHash<qint64, QStringList> after;
        for (Recordset rs = db->openRecordset(QStringLiteral("SELECT rowid, * FROM Config"));
             !rs.eof(); rs.moveNext())
            after.insert(rs.value(0).toLongLong(),
                         {rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString()});
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
        // Without an index nothing tells that no other leaf was lost: at most
        // an unknown number is named, never a count of rows that were kept.
        for (const LostRows &lost : report.lost)
            QVERIFY2(lost.table != QLatin1String("Config") || lost.rows == -1,
                     qPrintable(QString::number(lost.rows)));
    }

    // The next number of an autonumber table never falls below a key the
    // table is known to have held, even when the stored one cannot be read.
    void repairNumbersOnAboveEveryKnownKeyWhenTheSequenceIsDamaged()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        const int total = 2000;
        QList<int> pages;
        int pageSize = 0;
        {
            auto db = makeAthletes(path);
            Transaction tx(*db);
            for (int i = 1; i <= total; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i), i % 5);
            tx.commit();
            // The last rows, and the stored numbers.
            pages.append(PageDamage::leavesOf(*db, QStringLiteral("Athletes")).last().page);
            pages.append(db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                          "WHERE name = 'sqlite_sequence'"))
                             .value(0)
                             .toInt());
            pageSize = PageDamage::pageSize(*db);
        }
        PageDamage::overwrite(path, pages, pageSize);

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QCOMPARE(report.renumbered, QStringList{QStringLiteral("Athletes")});
        QCOMPARE(report.lost.size(), 1);
        auto db = Database::open(path);
        QCOMPARE(count(*db) + report.lost.first().rows, qint64(total));
        QCOMPARE(addAthlete(*db, QStringLiteral("Next")), qint64(total + 1));
    }

    // An entry of one of the table's two indexes names a key no row has, and
    // the table's only leaf is lost. That key, which the other index reads
    // whole without, may be no row: the table is named with as many rows as
    // it held or an unknown number, never more, and its next number stays
    // the stored one.
    void keyOneOfTwoIndexesAloneListsIsNoRowCountedNorNumbered()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        int leaf = 0;
        int index = 0;
        int pageSize = 0;
        {
            auto db = makeAthletes(path);
            for (int i = 1; i <= 5; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i));
            const auto rootOf = [&db](const QString &name) {
                return db->openRecordset(
                             QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                             {name})
                    .value(0)
                    .toInt();
            };
            leaf = rootOf(QStringLiteral("Athletes"));
            index = rootOf(QStringLiteral("Athletes|AthleteTeamID|"));
            pageSize = PageDamage::pageSize(*db);
        }
        QVERIFY(leaf > 1 && index > 1);
        // The entry of row 3 (team 1 as a type alone, the key in a byte)
        // made to name row 99.
        QByteArray file = FileBytes::of(path);
        const qsizetype at = qsizetype(index - 1) * pageSize;
        const QByteArray entry("\x03\x09\x01\x03", 4);
        const qsizetype found = file.indexOf(entry, at);
        QVERIFY(found > at && found < at + pageSize);
        file[found + 3] = 99;
        file.replace(qsizetype(leaf - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
        QVERIFY(FileBytes::write(path, file));

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QCOMPARE(report.lost.size(), 1);
        QCOMPARE(report.lost.first().table, QStringLiteral("Athletes"));
        QVERIFY2(report.lost.first().rows == 5 || report.lost.first().rows < 0,
                 qPrintable(QString::number(report.lost.first().rows)));
        auto db = Database::open(path);
        QCOMPARE(addAthlete(*db, QStringLiteral("Next")), qint64(6));
    }

    // The damaged file is kept under the first free name of its series: a
    // link that stands under a name and leads nowhere takes that name, and
    // is left as it was.
    void damagedCopyPassesOverALinkThatLeadsNowhere()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        int rootPage = 0;
        int pageSize = 0;
        {
            auto db = makeAthletes(path);
            for (int i = 1; i <= 20; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i), i % 4);
            rootPage = db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                        "WHERE name = 'Athletes|AthleteTeamID|'"))
                           .value(0)
                           .toInt();
            pageSize = PageDamage::pageSize(*db);
        }
        PageDamage::overwrite(path, {rootPage}, pageSize);
        const QByteArray damaged = FileBytes::of(path);
        const QString link = home.file(QStringLiteral("a_damaged.mdb"));
        const QString nowhere = home.file(QStringLiteral("gone/a.mdb"));
        QVERIFY(QFile::link(nowhere, link));

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QCOMPARE(report.keptCopy, home.file(QStringLiteral("a_damaged1.mdb")));
        QCOMPARE(FileBytes::of(report.keptCopy), damaged);
        QCOMPARE(QFileInfo(link).symLinkTarget(), nowhere);
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    // A key dividing a table's leaves damaged to the highest key there is,
    // beside a leaf whose cell no longer reads: the rows of the leaves that
    // read are kept, and the lost ones named.
    void dividerOfTheHighestKeyBesideALostCellIsRead()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        constexpr qint64 Highest = std::numeric_limits<qint64>::max();
        int root = 0;
        int pageSize = 0;
        {
            auto db = Database::create(path);
            db->execute(QStringLiteral("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText "
                                       "TEXT)"));
            Transaction tx(*db);
            // Keys whose highest 55 bits are all set: a leaf's divider then
            // differs from the highest key in its last byte alone.
            for (qint64 key = Highest - 250; key < Highest; ++key)
                db->execute(QStringLiteral("INSERT INTO Notes VALUES (?, ?)"),
                            {key, QString(400, QLatin1Char('n'))});
            tx.commit();
            root = db->openRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                    "name = 'Notes'"))
                       .value(0)
                       .toInt();
            pageSize = PageDamage::pageSize(*db);
        }
        QByteArray file = FileBytes::of(path);
        const qsizetype at = qsizetype(root - 1) * pageSize;
        QCOMPARE(int(file.at(at)), 5); // an interior page of the table
        QVERIFY(qFromBigEndian<quint16>(file.constData() + at + 3) > 2);
        const auto cell = [&](int i) {
            return at + qFromBigEndian<quint16>(file.constData() + at + 12 + 2 * i);
        };
        // The first divider (a child's number, then a key of nine bytes)
        // made the highest key; the second child's first cell pointer led
        // past its page.
        file[cell(0) + 4 + 8] = char(0xff);
        const int second = int(qFromBigEndian<quint32>(file.constData() + cell(1)));
        const qsizetype leaf = qsizetype(second - 1) * pageSize;
        QCOMPARE(int(file.at(leaf)), 13); // a leaf of the table
        qToBigEndian<quint16>(quint16(pageSize + 16), file.data() + leaf + 8);
        QVERIFY(FileBytes::write(path, file));

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        const int kept = count(*db, QStringLiteral("Notes"));
        QVERIFY2(kept > 200 && kept < 250, qPrintable(QString::number(kept)));
        QCOMPARE(report.lost.size(), 1);
        QVERIFY(report.lost.first().rows < 0 || kept + report.lost.first().rows == 250);
    }

    // A file cut short is no longer read by SQLite at all, but it is ours: it
    // is called damaged, and a repair saves what it still holds.
    void fileCutShortIsCalledDamagedAndRepaired()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        const int total = 3000;
        {
            auto db = makeAthletes(path);
            Transaction tx(*db);
            for (int i = 1; i <= total; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i), i % 5);
            tx.commit();
        }
        QFile file(path);
        const qint64 kept = file.size() * 2 / 3;
        // The rows on leaf pages wholly inside the bytes kept.
        qint64 onKeptLeaves = 0;
        {
            auto db = Database::open(path);
            const int pageSize = PageDamage::pageSize(*db);
            for (const PageDamage::Leaf &leaf :
                 PageDamage::leavesOf(*db, QStringLiteral("Athletes"))) {
                if (qint64(leaf.page) * pageSize <= kept)
                    onKeptLeaves += leaf.rows;
            }
        }
        QVERIFY(file.resize(kept));
        const QByteArray cutShort = FileBytes::of(path);
        QCOMPARE(errorNumberOf([&] { Database::open(path); }), DbErrors::Damaged);
        QCOMPARE(FileBytes::of(path), cutShort);

        const RepairReport report = RepairDatabase(path);
        QVERIFY(report.rebuilt);
        QCOMPARE(FileBytes::of(report.keptCopy), cutShort);
        auto db = Database::open(path);
        QCOMPARE(integrityErrors(*db), 0);
        const int saved = count(*db);
        QVERIFY(saved < total);
        QVERIFY2(saved >= onKeptLeaves, qPrintable(QString::number(saved)));
        QCOMPARE(report.lost.size(), 1);
        QVERIFY(report.lost.first().rows < 0 || saved + report.lost.first().rows == total);
    }
};

QTEST_GUILESS_MAIN(TestRepairDatabase)
#include "tst_repairdatabase.moc"
