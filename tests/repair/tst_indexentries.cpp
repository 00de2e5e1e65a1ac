// The entries of a table's indexes read once (IndexEntries): the keys they
// list are those of every index that reads, in order, each once, however the
// indexes' keys overlap and wherever the keys lie; and the copy held against
// all of them at once stands as it does against each index alone.

#include "repair/IndexComparison.h"
#include "repair/IndexEntries.h"
#include "repair/IndexEntriesInBackground.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

class tst_IndexEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfTheIndexesAreTheirUnion_data();
    void keysOfTheIndexesAreTheirUnion();
    void copyStandsAsAgainstEachIndexAlone_data();
    void copyStandsAsAgainstEachIndexAlone();
    void entriesReadApartAreThoseTheRepairsConnectionReads();
};

namespace {

bool run(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

struct Connection
{
    sqlite3 *db = nullptr;
    explicit Connection(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
};

// Notes with `rows` keys from -20000 up, out of order in the table's values.
QSet<qint64> addNotes(sqlite3 *db, QRandomGenerator &random, int rows)
{
    QSet<qint64> used;
    run(db, QStringLiteral("BEGIN"));
    while (used.size() < rows) {
        const qint64 key = qint64(random.bounded(100000)) - 20000;
        if (!used.contains(key) && run(db, QStringLiteral("INSERT INTO Notes VALUES (%1, '%2', %3)")
                                               .arg(key)
                                               .arg(random.generate())
                                               .arg(random.bounded(5))))
            used.insert(key);
    }
    run(db, QStringLiteral("COMMIT"));
    return used;
}

const QString NotesTable = QStringLiteral(
    "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText TEXT, NoteKind INTEGER)");

} // namespace

void tst_IndexEntries::keysOfTheIndexesAreTheirUnion_data()
{
    // Each index lists the rows whose key leaves 1 divided by its number,
    // and no others; 0 names an index that does not read. The keys run
    // from -20000 to 80000: those from 0 to the highest key given are held
    // by key, the others hashed.
    QTest::addColumn<QList<int>>("divisors");
    QTest::addColumn<qint64>("highestKey");
    QTest::newRow("one index") << QList<int>{3} << qint64(80000);
    QTest::newRow("the second holds all the first does") << QList<int>{6, 3} << qint64(80000);
    QTest::newRow("the second holds what the first lacks") << QList<int>{2, 5} << qint64(80000);
    QTest::newRow("three overlapping") << QList<int>{7, 2, 3} << qint64(80000);
    QTest::newRow("one that does not read among them") << QList<int>{4, 0, 5} << qint64(80000);
    QTest::newRow("the first does not read") << QList<int>{0, 3, 4} << qint64(80000);
    QTest::newRow("the same twice") << QList<int>{4, 4} << qint64(80000);
    QTest::newRow("most keys above the highest given") << QList<int>{7, 2, 3} << qint64(1000);
    QTest::newRow("no highest key known") << QList<int>{7, 2, 3} << qint64(-1);
    QTest::newRow("a highest key past any table's")
        << QList<int>{7, 2, 3} << std::numeric_limits<qint64>::max();
}

void tst_IndexEntries::keysOfTheIndexesAreTheirUnion()
{
    QFETCH(QList<int>, divisors);
    QFETCH(qint64, highestKey);
    TestHome home;
    const QString path = home.file(QStringLiteral("keys.db"));
    QSet<qint64> listed;
    QStringList indexes;
    {
        Connection file(path);
        QVERIFY(run(file.db, NotesTable));
        QRandomGenerator random(7);
        const QSet<qint64> used = addNotes(file.db, random, 2000);
        for (qsizetype i = 0; i < divisors.size(); ++i) {
            const int d = divisors.at(i);
            const QString name = QStringLiteral("i%1").arg(i);
            indexes.append(name);
            if (d == 0)
                continue; // named, never made
            QVERIFY(
                run(file.db,
                    QStringLiteral("CREATE INDEX %1 ON Notes (NoteText) WHERE abs(NoteID) % %2 = 1")
                        .arg(name)
                        .arg(d)));
            for (const qint64 key : used) {
                if (std::abs(key) % d == 1)
                    listed.insert(key);
            }
        }
        // Each index then taken for a whole one, as an index that lost entries is.
        QVERIFY(run(file.db, QStringLiteral("PRAGMA writable_schema=ON")));
        QVERIFY(run(file.db, QStringLiteral("UPDATE sqlite_master SET sql = substr(sql, 1, "
                                            "instr(sql, ' WHERE') - 1) WHERE type = 'index'")));
    }
    QList<qint64> expected(listed.cbegin(), listed.cend());
    std::sort(expected.begin(), expected.end());

    const Connection file(path);
    const IndexEntries entries(file.db, QStringLiteral("Notes"), indexes, highestKey);
    const std::optional<QList<qint64>> keys = entries.keys();
    QVERIFY(keys.has_value());
    QCOMPARE(*keys, expected);
}

void tst_IndexEntries::copyStandsAsAgainstEachIndexAlone_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 24; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_IndexEntries::copyStandsAsAgainstEachIndexAlone()
{
    // A damaged file whose indexes lost entries, list rows with another
    // column's values, or read not at all, and a copy of its table that
    // lacks some rows, holds others changed and others added: what held
    // against all indexes at once tells of each must be what held against
    // it alone does.
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TestHome home;
    const QString damagedPath = home.file(QStringLiteral("damaged.db"));
    const QString copyPath = home.file(QStringLiteral("copy.db"));
    QStringList indexes;
    {
        Connection damaged(damagedPath);
        QVERIFY(run(damaged.db, NotesTable));
        addNotes(damaged.db, random, 300 + int(random.bounded(300)));
        const int count = 1 + int(random.bounded(4));
        QStringList rewrites;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("i%1").arg(i);
            indexes.append(name);
            const quint32 kind = random.bounded(4);
            if (kind == 3)
                continue; // named, never made: it does not read
            // Made partial or on the other column, then taken for a whole
            // index on its own: entries lost, or rows listed otherwise.
            const QString column =
                random.bounded(2) ? QStringLiteral("NoteKind") : QStringLiteral("NoteText");
            const QString made =
                kind == 1 ? (column == QLatin1String("NoteKind") ? QStringLiteral("NoteText")
                                                                 : QStringLiteral("NoteKind"))
                          : column;
            const QString where =
                kind == 2 ? QStringLiteral(" WHERE NoteID % %1 <> 0").arg(2 + random.bounded(20))
                          : QString();
            QVERIFY(run(damaged.db,
                        QStringLiteral("CREATE INDEX %1 ON Notes (%2)%3").arg(name, made, where)));
            rewrites.append(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX %1 ON "
                                           "Notes (%2)' WHERE name = '%1'")
                                .arg(name, column));
        }
        QVERIFY(run(damaged.db, QStringLiteral("PRAGMA writable_schema=ON")));
        for (const QString &rewrite : std::as_const(rewrites))
            QVERIFY(run(damaged.db, rewrite));
    }
    {
        Connection copy(copyPath);
        QVERIFY(run(copy.db, NotesTable));
        QVERIFY(run(copy.db, QStringLiteral("ATTACH '%1' AS damaged").arg(damagedPath)));
        QVERIFY(run(copy.db, QStringLiteral("INSERT INTO Notes SELECT * FROM damaged.Notes")));
        QVERIFY(run(
            copy.db,
            QStringLiteral("DELETE FROM Notes WHERE NoteID % %1 = 0").arg(3 + random.bounded(40))));
        QVERIFY(run(copy.db, QStringLiteral("UPDATE Notes SET NoteKind = NoteKind + 1 WHERE "
                                            "NoteID % %1 = 0")
                                 .arg(3 + random.bounded(40))));
        QVERIFY(run(copy.db, QStringLiteral("UPDATE Notes SET NoteText = 'x' WHERE NoteID % %1 = 0")
                                 .arg(3 + random.bounded(40))));
        QVERIFY(run(copy.db, QStringLiteral("INSERT INTO Notes VALUES (90001, 'new', 1)")));
    }
    const Connection damaged(damagedPath);
    const Connection copy(copyPath);
    for (const bool complete : {false, true}) {
        const IndexEntries entries(damaged.db, QStringLiteral("Notes"), indexes, 80000);
        const QList<std::optional<IndexComparison::Agreement>> atOnce =
            entries.compare(damaged.db, copy.db, complete);
        QCOMPARE(atOnce.size(), indexes.size());
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const std::optional<IndexComparison::Agreement> alone = IndexComparison::compare(
                damaged.db, copy.db, QStringLiteral("Notes"), indexes.at(i), complete);
            QCOMPARE(atOnce.at(i).has_value(), alone.has_value());
            if (!alone)
                continue;
            QCOMPARE(atOnce.at(i)->otherValues, alone->otherValues);
            QCOMPARE(atOnce.at(i)->unlisted, alone->unlisted);
            QCOMPARE(atOnce.at(i)->damaged, alone->damaged);
        }
    }
}

// A leaf of an index whose third cell's pointer lies past the page's end, by
// as much as leads SQLite (which takes the offset within the page) to the
// sixth cell: read without the check of each page's cells, the index reads
// whole, listing the sixth cell's entry twice and the third's not at all.
// The entries read apart, on a connection of their own, are those the
// repair's own connection reads, which checks the cells: of an index that
// does not read whole, which lists no key.
void tst_IndexEntries::entriesReadApartAreThoseTheRepairsConnectionReads()
{
    constexpr int PageSize = 512;
    TestHome home;
    const QString path = home.file(QStringLiteral("damaged.db"));
    int leaf = 0;
    {
        Connection file(path);
        QVERIFY(run(file.db, QStringLiteral("PRAGMA page_size=%1").arg(PageSize)));
        QVERIFY(run(file.db, NotesTable));
        QRandomGenerator random(3);
        addNotes(file.db, random, 400);
        QVERIFY(run(file.db, QStringLiteral("CREATE INDEX NoteText ON Notes (NoteText)")));
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(file.db,
                           "SELECT pageno FROM dbstat WHERE name = 'NoteText' AND pagetype = "
                           "'leaf' ORDER BY path LIMIT 1 OFFSET 2",
                           -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            leaf = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    QVERIFY(leaf > 0);
    QByteArray file = FileBytes::of(path);
    char *const cells = file.data() + qsizetype(leaf - 1) * PageSize + 8;
    qToBigEndian<quint16>(quint16(PageSize + qFromBigEndian<quint16>(cells + 2 * 5)),
                          cells + 2 * 2);
    QVERIFY(FileBytes::write(path, file));

    const Connection damaged(path);
    QVERIFY(run(damaged.db, QStringLiteral("PRAGMA cell_size_check=ON")));
    const QStringList indexes{QStringLiteral("NoteText")};
    const IndexEntries here(damaged.db, QStringLiteral("Notes"), indexes, 80000);
    QVERIFY(!here.keys());
    IndexEntriesInBackground apart(damaged.db, QStringLiteral("Notes"), indexes, {}, 80000);
    QCOMPARE(apart.wait({}).keys(), here.keys());
}

QTEST_GUILESS_MAIN(tst_IndexEntries)
#include "tst_indexentries.moc"
