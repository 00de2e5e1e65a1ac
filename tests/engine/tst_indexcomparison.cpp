// The keys a table's indexes list (IndexComparison::keysOf): those of every
// index that reads, in order, each once, however the indexes' keys overlap.

#include "engine/IndexComparison.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

class tst_IndexComparison : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfTheIndexesAreTheirUnion_data();
    void keysOfTheIndexesAreTheirUnion();
};

void tst_IndexComparison::keysOfTheIndexesAreTheirUnion_data()
{
    // Each index lists the rows whose key leaves 1 divided by its number,
    // and no others; 0 names an index that does not read.
    QTest::addColumn<QList<int>>("divisors");
    QTest::newRow("one index") << QList<int>{3};
    QTest::newRow("the second holds all the first does") << QList<int>{6, 3};
    QTest::newRow("the second holds what the first lacks") << QList<int>{2, 5};
    QTest::newRow("three overlapping") << QList<int>{7, 2, 3};
    QTest::newRow("one that does not read among them") << QList<int>{4, 0, 5};
    QTest::newRow("the first does not read") << QList<int>{0, 3, 4};
    QTest::newRow("the same twice") << QList<int>{4, 4};
}

void tst_IndexComparison::keysOfTheIndexesAreTheirUnion()
{
    QFETCH(QList<int>, divisors);
    TestHome home;
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(home.file(QStringLiteral("keys.db"))).constData(), &db),
             SQLITE_OK);
    const auto run = [db](const QString &sql) {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    QVERIFY(run(QStringLiteral("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText TEXT)")));
    // Keys out of order in the table's values, so that each index lists them
    // in another order than the keys'.
    QRandomGenerator random(7);
    QSet<qint64> used;
    QVERIFY(run(QStringLiteral("BEGIN")));
    while (used.size() < 2000) {
        const qint64 key = qint64(random.bounded(100000)) - 20000;
        if (!used.contains(key) && run(QStringLiteral("INSERT INTO Notes VALUES (%1, '%2')")
                                           .arg(key)
                                           .arg(random.generate())))
            used.insert(key);
    }
    QVERIFY(run(QStringLiteral("COMMIT")));
    QStringList indexes;
    QSet<qint64> listed;
    for (qsizetype i = 0; i < divisors.size(); ++i) {
        const int d = divisors.at(i);
        const QString name = QStringLiteral("i%1").arg(i);
        indexes.append(name);
        if (d == 0)
            continue; // named, never made
        QVERIFY(run(QStringLiteral("CREATE INDEX %1 ON Notes (NoteText) WHERE abs(NoteID) % %2 = 1")
                        .arg(name)
                        .arg(d)));
        for (const qint64 key : std::as_const(used)) {
            if (std::abs(key) % d == 1)
                listed.insert(key);
        }
    }
    QList<qint64> expected(listed.cbegin(), listed.cend());
    std::sort(expected.begin(), expected.end());
    // Each index then taken for a whole one, as an index that lost entries is.
    QVERIFY(run(QStringLiteral("PRAGMA writable_schema=ON")));
    QVERIFY(run(QStringLiteral("UPDATE sqlite_master SET sql = substr(sql, 1, instr(sql, ' WHERE') "
                               "- 1) WHERE type = 'index'")));
    sqlite3_close(db);
    QCOMPARE(sqlite3_open(QFile::encodeName(home.file(QStringLiteral("keys.db"))).constData(), &db),
             SQLITE_OK);

    const std::optional<QList<qint64>> keys =
        IndexComparison::keysOf(db, QStringLiteral("Notes"), indexes);
    sqlite3_close(db);
    QVERIFY(keys.has_value());
    QCOMPARE(*keys, expected);
}

QTEST_GUILESS_MAIN(tst_IndexComparison)
#include "tst_indexcomparison.moc"
