// Where an entry stands in an index (IndexPlace): over values of every kind
// SQLite stores, in random mixes, the order it tells, of a row against a
// place or of two places, is the order SQLite keeps the index in.

#include "engine/SqliteStatement.h"
#include "repair/IndexPlace.h"

#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

const QString Source = QStringLiteral("tst_IndexPlace");

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Connection inMemory()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    return {db, &sqlite3_close};
}

void run(sqlite3 *db, const char *sql)
{
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
}

// A value of any kind, near others of its kind so that equal ones and close
// ones meet: none, integers, reals (whole ones among them, equal to an
// integer), texts and blobs sharing their first bytes.
QVariant anyValue(QRandomGenerator &random)
{
    switch (random.bounded(6)) {
    case 0:
        return QVariant();
    case 1:
        return qint64(random.bounded(-5, 6)) * (random.bounded(4) == 0 ? qint64(1) << 40 : 1);
    case 2:
        return double(random.bounded(-10, 11)) / 2;
    case 3:
    case 4: {
        QString text;
        for (int n = random.bounded(4); n > 0; --n)
            text += QChar(u"aAbé"[random.bounded(4)]);
        return text;
    }
    default:
        return QByteArray(random.bounded(3), char(random.bounded(3)));
    }
}

} // namespace

class tst_IndexPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordersEntriesAsTheIndexHoldsThem_data();
    void ordersEntriesAsTheIndexHoldsThem();
    void indexesOfAnotherOrderAreNotPlaced();
};

void tst_IndexPlace::ordersEntriesAsTheIndexHoldsThem_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<quint32>("seed");
    for (const int columns : {1, 2})
        for (const quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("%d column(s), seed %u", columns, seed) << columns << seed;
}

void tst_IndexPlace::ordersEntriesAsTheIndexHoldsThem()
{
    QFETCH(int, columns);
    QFETCH(quint32, seed);
    const Connection db = inMemory();
    run(db.get(), "CREATE TABLE t (a, b); CREATE INDEX t_ab ON t (a, b)");
    QRandomGenerator random(seed);
    {
        SqliteStatement insert(db.get(), QStringLiteral("INSERT INTO t VALUES (?, ?)"), Source);
        for (int row = 0; row < 150; ++row) {
            insert.reset();
            insert.bind({anyValue(random), anyValue(random)});
            insert.step();
        }
    }
    QVERIFY(IndexPlace::sortsAsStored(db.get(), QStringLiteral("t_ab")));
    // Every entry in the index's own order, each placed against every other.
    const QString listing = columns == 1
                                ? QStringLiteral("SELECT rowid, a FROM t ORDER BY a, rowid")
                                : QStringLiteral("SELECT rowid, a, b FROM t INDEXED BY "
                                                 "t_ab ORDER BY a, b, rowid");
    std::vector<IndexPlace> places;
    {
        SqliteStatement entries(db.get(), listing, Source);
        while (entries.step())
            places.emplace_back(entries, columns);
    }
    QCOMPARE(places.size(), size_t(150));
    SqliteStatement entries(db.get(), listing, Source);
    for (size_t at = 0; entries.step(); ++at) {
        for (size_t other = 0; other < places.size(); ++other) {
            const int order = places.at(other).compare(entries, 1, columns, entries.integer(0));
            const int expected = at < other ? -1 : (at > other ? 1 : 0);
            if ((order < 0 ? -1 : (order > 0 ? 1 : 0)) != expected)
                QFAIL(qPrintable(
                    QStringLiteral("entry %1 against entry %2: %3").arg(at).arg(other).arg(order)));
            // The same order told of two places.
            if (places.at(at).standsBefore(places.at(other)) != (at < other))
                QFAIL(qPrintable(
                    QStringLiteral("place %1 before place %2: not so told").arg(at).arg(other)));
        }
    }
}

// An index that sorts a column backwards or by another collation is not
// placed: its order is not the stored one.
void tst_IndexPlace::indexesOfAnotherOrderAreNotPlaced()
{
    const Connection db = inMemory();
    run(db.get(), "CREATE TABLE t (a, b); CREATE INDEX t_down ON t (a, b DESC); "
                  "CREATE INDEX t_case ON t (a COLLATE NOCASE); CREATE INDEX t_a ON t (a)");
    QVERIFY(!IndexPlace::sortsAsStored(db.get(), QStringLiteral("t_down")));
    QVERIFY(!IndexPlace::sortsAsStored(db.get(), QStringLiteral("t_case")));
    QVERIFY(IndexPlace::sortsAsStored(db.get(), QStringLiteral("t_a")));
}

QTEST_GUILESS_MAIN(tst_IndexPlace)
#include "tst_indexplace.moc"
