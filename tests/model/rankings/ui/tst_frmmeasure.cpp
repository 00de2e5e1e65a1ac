/*
 * Drives the dialog for the fixture's Varsity team through its buttons and check boxes, then reads
 * the outcome from CancelClicked and from Global().SelectedRankingGroups, where OK leaves the
 * checked groups. Groups a test needs are added before the dialog is built, so that it can list
 * them.
 */
#include "model/rankings/RankingsFixture.h"
#include "model/rankings/ui/frmMeasure.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The ranking group assignment dialog lists the sport's groups the team does
// not hold yet and hands back the checked ones in list order.
class TestFrmMeasure : public QObject
{
    Q_OBJECT

private:
    // Widgets are found by object name, so renaming one in the dialog makes findChild return null
    // here.
    static QListWidget *list(frmMeasure &dialog)
    {
        return dialog.findChild<QListWidget *>(QStringLiteral("lstRanking"));
    }
    static void click(frmMeasure &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QLatin1StringView(name))->click();
    }
    static QStringList texts(QListWidget *list)
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result.append(list->item(i)->text());
        return result;
    }

private Q_SLOTS:
    void listsTheGroupsTheTeamLacksAndReturnsTheCheckedInListOrder()
    {
        RankingsFixture f;
        RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        RankingClass &agility = f.sport->Rankings().Add(QStringLiteral("Agility"), 0);
        frmMeasure dialog(*f.varsity);
        dialog.show();
        // Speed is added first but expected second: the rows stand by name, not in the order of
        // adding.
        QCOMPARE(texts(list(dialog)), QStringList({"Agility", "Speed"}));
        QCOMPARE(list(dialog)->currentRow(), -1);
        QCOMPARE(list(dialog)->item(0)->checkState(), Qt::Unchecked);

        // Row 1 is checked before row 0, so the expected Agility, Speed can come only from the
        // list order, not from the order of checking.
        list(dialog)->item(1)->setCheckState(Qt::Checked);
        list(dialog)->item(0)->setCheckState(Qt::Checked);
        click(dialog, "cmdOK");
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.CancelClicked());
        QCOMPARE(Global().SelectedRankingGroups, QList<RankingClass *>({&agility, &speed}));
    }

    void selectAllNoneAndEmptySelections()
    {
        RankingsFixture f;
        f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        f.sport->Rankings().Add(QStringLiteral("Agility"), 0);
        // Starts with a group in the global list, so the empty list after OK proves that the
        // dialog replaced it.
        Global().SelectedRankingGroups = {f.combine};
        frmMeasure dialog(*f.varsity);
        click(dialog, "cmdSelectAll");
        QCOMPARE(list(dialog)->item(1)->checkState(), Qt::Checked);
        click(dialog, "cmdSelectNone");
        QCOMPARE(list(dialog)->item(0)->checkState(), Qt::Unchecked);
        click(dialog, "cmdOK");
        QVERIFY(!dialog.CancelClicked());
        QVERIFY(Global().SelectedRankingGroups.isEmpty());
    }

    void cancelAndASportWithoutGroups()
    {
        RankingsFixture f;
        frmMeasure dialog(*f.varsity);
        QCOMPARE(list(dialog)->count(), 0);
        dialog.show();
        click(dialog, "cmdCancel");
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.CancelClicked());
        QVERIFY(!dialog.AthletePassed());
    }
};

QTEST_MAIN(TestFrmMeasure)
#include "tst_frmmeasure.moc"
