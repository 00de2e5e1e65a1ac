// The keys of rows held compactly (KeySet): whatever the order they are
// added in, it holds what a hash of them holds.

#include "repair/KeySet.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>

class tst_KeySet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsWhatAHashHolds_data();
    void holdsWhatAHashHolds();
};

void tst_KeySet::holdsWhatAHashHolds_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("aside"); // some given apart from the ascending ones, at first
    const QStringList orders{QStringLiteral("ascending"), QStringLiteral("descending"),
                             QStringLiteral("shuffled"), QStringLiteral("ascending with repeats"),
                             QStringLiteral("two runs")};
    for (const QString &order : orders) {
        for (const quint32 seed : {1u, 2u, 3u}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(order).arg(seed)))
                << order << seed << false;
            QTest::newRow(
                qPrintable(QStringLiteral("%1, seed %2, some aside").arg(order).arg(seed)))
                << order << seed << true;
        }
    }
}

void tst_KeySet::holdsWhatAHashHolds()
{
    QFETCH(QString, order);
    QFETCH(quint32, seed);
    QFETCH(bool, aside);
    QRandomGenerator random(seed);
    // Keys spread over a range, with gaps, negative ones included.
    QList<qint64> keys;
    for (qint64 k = -300; k < 3000; k += 1 + random.bounded(4))
        keys.append(k);
    // Some already held before the first is added, as the rows copied are.
    const int given = random.bounded(int(keys.size() / 2));
    const QList<qint64> before = keys.mid(0, given);
    QList<qint64> added = keys.mid(given / 2);
    if (order == QLatin1String("descending")) {
        std::reverse(added.begin(), added.end());
    } else if (order == QLatin1String("shuffled")) {
        std::shuffle(added.begin(), added.end(), random);
    } else if (order == QLatin1String("ascending with repeats")) {
        for (qsizetype i = added.size() - 1; i > 0; i -= 1 + random.bounded(5))
            added.insert(i, added.at(i - random.bounded(2)));
    } else if (order == QLatin1String("two runs")) {
        const qsizetype half = added.size() / 2;
        added = added.mid(half) + added.mid(0, half);
    }

    // Given apart: keys among, below and above the ascending ones, some twice.
    QList<qint64> apart;
    for (int i = 0; aside && i < 60; ++i)
        apart.append(keys.at(random.bounded(int(keys.size()))));
    KeySet set = aside ? KeySet(before, apart) : KeySet(before);
    QSet<qint64> expected(before.cbegin(), before.cend());
    expected.unite(QSet<qint64>(apart.cbegin(), apart.cend()));
    QCOMPARE(set.size(), expected.size());
    for (const qint64 key : std::as_const(added)) {
        set.insert(key);
        expected.insert(key);
        QCOMPARE(set.contains(key), true);
    }
    QCOMPARE(set.size(), expected.size());
    for (qint64 k = -310; k < 3010; ++k)
        QCOMPARE(set.contains(k), expected.contains(k));
}

QTEST_GUILESS_MAIN(tst_KeySet)
#include "tst_keyset.moc"
