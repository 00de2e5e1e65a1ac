/*
 * Checks the matching of a position against a comma-separated list, and the conversion between
 * such a list and separate names. The rows pair each list with one position and the expected
 * answer.
 */
#include "common/PositionList.h"

#include <QTest>

// Position lists match whole names: a list for "Point Guard" does not cover
// "Guard", and the empty list covers every position.
class TestPositionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void covers_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("covered");
        QTest::newRow("empty list covers all") << ""
                                               << "Guard" << true;
        // A list of blanks counts as empty, so it restricts nothing.
        QTest::newRow("blank list covers all") << " "
                                               << "Guard" << true;
        QTest::newRow("listed") << "Center,Guard"
                                << "Guard" << true;
        // This row and the next try containment in both directions, since a plain substring search
        // would wrongly accept one of them.
        QTest::newRow("part of a longer name") << "Point Guard"
                                               << "Guard" << false;
        QTest::newRow("longer than a listed name") << "Guard"
                                                   << "Point Guard" << false;
        QTest::newRow("other case") << "guard"
                                    << "Guard" << false;
        // Blanks around a name are not part of it; otherwise " Guard" would not match.
        QTest::newRow("blank after a comma") << "Center, Guard"
                                             << "Guard" << true;
    }
    void covers()
    {
        QFETCH(QString, list);
        QFETCH(QString, position);
        QFETCH(bool, covered);
        QCOMPARE(PositionList::covers(list, position), covered);
    }

    void splitAndJoinRoundTrip()
    {
        // An empty text gives no names, whereas a plain QString::split would give one empty name.
        QVERIFY(PositionList::split(QString()).isEmpty());
        const QStringList names{QStringLiteral("Center"), QStringLiteral("Guard")};
        QCOMPARE(PositionList::join(names), QStringLiteral("Center,Guard"));
        QCOMPARE(PositionList::split(PositionList::join(names)), names);
    }
};

QTEST_GUILESS_MAIN(TestPositionList)
#include "tst_positionlist.moc"
