/*
 * Checks how an access list, a text of "program - sport - team" entries joined by "+", changes
 * when one of those names does. Each data row gives the kind of rename, the list before and the
 * list expected after; the test picks the function by kind and passes the same names every time, A
 * to B, Soccer to Futsal or Varsity to Seniors. The functions work on plain text, so no database
 * or fixture is needed.
 */
#include "commands/AccessListRename.h"

#include <QTest>

// Renames in the users' access lists match whole fields of each entry.
class tst_AccessListRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamesOnlyTheEntriesThatNameTheObject_data();
    void renamesOnlyTheEntriesThatNameTheObject();
};

void tst_AccessListRename::renamesOnlyTheEntriesThatNameTheObject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");

    // BA ends in A, so replacing the text "A - " would wrongly turn it into BB.
    QTest::newRow("program A, not BA") << "program"
                                       << "A - Soccer - Varsity+BA - Soccer - Varsity"
                                       << "B - Soccer - Varsity+BA - Soccer - Varsity";
    // Only the first field counts for a program, so the JV entry changes too; letter case must
    // match.
    QTest::newRow("program: other and lower-case entries stay")
        << "program"
        << "C - Soccer - Varsity+a - Soccer - Varsity+A - Soccer - JV"
        << "C - Soccer - Varsity+a - Soccer - Varsity+B - Soccer - JV";
    QTest::newRow("program: a sport named A stays") << "program"
                                                    << "X - A - Varsity"
                                                    << "X - A - Varsity";
    // The blanks around a changed entry are dropped.
    QTest::newRow("program: entry with blanks around it") << "program"
                                                          << " A - Soccer - Varsity +C - D - E"
                                                          << "B - Soccer - Varsity+C - D - E";
    QTest::newRow("sport of A only") << "sport"
                                     << "A - Soccer - Varsity+B - Soccer - Varsity"
                                     << "A - Futsal - Varsity+B - Soccer - Varsity";
    QTest::newRow("sport: not a longer name") << "sport"
                                              << "A - Soccer Club - Varsity"
                                              << "A - Soccer Club - Varsity";
    // The second entry begins with the whole old entry and still stays.
    QTest::newRow("team: whole entry only")
        << "team"
        << "A - Soccer - Varsity+A - Soccer - Varsity B+a - soccer - varsity"
        << "A - Soccer - Seniors+A - Soccer - Varsity B+a - soccer - varsity";
    QTest::newRow("empty list") << "program"
                                << ""
                                << "";
}

void tst_AccessListRename::renamesOnlyTheEntriesThatNameTheObject()
{
    QFETCH(QString, kind);
    QFETCH(QString, list);
    QFETCH(QString, expected);
    QString renamed;
    // A kind other than program or sport runs as a team rename, even a misspelt one.
    if (kind == QLatin1String("program"))
        renamed = AccessListRename::renamedProgram(list, QStringLiteral("A"), QStringLiteral("B"));
    else if (kind == QLatin1String("sport"))
        renamed = AccessListRename::renamedSport(
            list, QStringLiteral("A"), QStringLiteral("Soccer"), QStringLiteral("Futsal"));
    else
        renamed =
            AccessListRename::renamedTeam(list, QStringLiteral("A"), QStringLiteral("Soccer"),
                                          QStringLiteral("Varsity"), QStringLiteral("Seniors"));
    QCOMPARE(renamed, expected);
}

QTEST_GUILESS_MAIN(tst_AccessListRename)
#include "tst_accesslistrename.moc"
