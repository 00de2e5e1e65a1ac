/*
 * Runs frmCard modally against a ReportsFixture and checks which template names it lists and what
 * it hands back for several ways of answering. A test fills the public input fields first, because
 * runModal blocks in exec() while a timer works the list and buttons from inside that event loop.
 * CancelClicked and WorkoutReturned are read after exec() has returned.
 */
#include "model/reports/ui/frmCard.h"

#include "../ReportsFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Action = std::function<void(frmCard &)>;

QListWidget *list(frmCard &dialog)
{
    // The object name has to match the dialog's own: findChild gives null for an unknown name, and
    // the callers use the result directly.
    return dialog.findChild<QListWidget *>(QStringLiteral("lstWorkout"));
}

QPushButton *button(frmCard &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// Shows the dialog modally and acts on it once it is up; false when the
// action left it open.
bool runModal(frmCard &dialog, const Action &act)
{
    // Queued before exec(), the zero timer can fire only once exec() runs its event loop. The
    // second timer is queued after the action, so it sees the state the action left.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act(dialog);
        // Whatever the action left open is closed by the test, not the user.
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (dialog.isVisible())
                dialog.done(-1);
        });
    });
    // Accept and reject give 1 and 0, so -1 can only mean that the fallback above had to close the
    // dialog.
    return dialog.exec() != -1;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class tst_frmCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheSportsTemplatesAlphabetically()
    {
        ReportsFixture f;
        f.sport->Workouts().Add(QStringLiteral("agility"), 0);
        f.sport->Workouts().Add(QStringLiteral("Bench Day"), 0);
        f.soccer->Workouts().Add(QStringLiteral("Not Here"), 0);
        frmCard dialog;
        dialog.AthletePassed = &f.ann();
        QStringList shown;
        runModal(dialog, [&shown](frmCard &d) {
            for (int row = 0; row < list(d)->count(); ++row)
                shown.append(list(d)->item(row)->text());
            QVERIFY(list(d)->selectedItems().isEmpty());
        });
        // The order ignores case: by character code "Bench Day" would come before "agility". The
        // template added to f.soccer must be absent.
        QCOMPARE(shown, QStringList({"agility", "Bench Day", "Weekly Card"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Assign Report Template"));
    }

    void showsANameOf50CharactersWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("words") << "Varsity Football Off-Season Strength Week 12 Heavy";
        QTest::newRow("capitals") << "JUNIOR VARSITY WRESTLING PRESEASON STRENGTH BLOCKS";
        QTest::newRow("figures") << "Girls Basketball In-Season Maintenance, 2026-2027!";
    }
    void showsANameOf50CharactersWhole()
    {
        QFETCH(QString, name);
        QCOMPARE(name.size(), 50);
        ReportsFixture f;
        f.sport->Workouts().Add(name, 0);
        // Enough templates for the list to scroll.
        for (int i = 1; i <= 20; ++i)
            f.sport->Workouts().Add(QStringLiteral("Block %1").arg(i), 0);
        frmCard dialog;
        dialog.TeamPassed = f.varsity;
        bool scrolls = false;
        int across = -1;
        runModal(dialog, [&](frmCard &d) {
            // Item views put off their layout, so it is forced here; otherwise the scroll bars
            // could still have their old ranges.
            list(d)->doItemsLayout();
            scrolls = list(d)->verticalScrollBar()->isVisible();
            // A maximum of 0 means no row is wider than the viewport, which the visible vertical
            // bar has already narrowed.
            across = list(d)->horizontalScrollBar()->maximum();
        });
        QVERIFY(scrolls);
        QCOMPARE(across, 0);
    }

    void answers_data()
    {
        QTest::addColumn<Action>("act");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("closed");
        const auto choose = [](frmCard &d) {
            list(d)->setCurrentItem(list(d)->findItems("Weekly Card", Qt::MatchExactly).first());
        };
        QTest::newRow("OK with a choice") << Action([choose](frmCard &d) {
            choose(d);
            button(d, "cmdOK")->click();
        }) << true << true;
        QTest::newRow("OK without a choice")
            << Action([](frmCard &d) { button(d, "cmdOK")->click(); }) << false << true;
        QTest::newRow("Cancel") << Action([choose](frmCard &d) {
            choose(d);
            button(d, "cmdCancel")->click();
        }) << false << true;
        QTest::newRow("close box") << Action([choose](frmCard &d) {
            choose(d);
            d.close();
        }) << false << true;
        // The key goes to the list, and an unhandled key passes up to the dialog, where QDialog
        // would normally reject.
        QTest::newRow("Esc does nothing") << Action([choose](frmCard &d) {
            choose(d);
            QTest::keyClick(list(d), Qt::Key_Escape);
        }) << false << false;
    }
    void answers()
    {
        QFETCH(Action, act);
        QFETCH(bool, chosen);
        QFETCH(bool, closed);
        ReportsFixture f;
        // A template filed before the weekly one shows after it in the list.
        f.sport->Workouts().Add(QStringLiteral("Zone Drills"), 0);
        frmCard dialog;
        dialog.TeamPassed = f.varsity;
        // A dialog shown again starts from Cancel whatever it answered before.
        dialog.CancelClicked = false;
        dialog.WorkoutReturned = f.sport->Workouts().Item(2);

        QCOMPARE(runModal(dialog, act), closed);
        if (!closed)
            return;
        // OK without a choice counts as a cancel, so CancelClicked is expected to be true there
        // although cmdOK was clicked.
        QCOMPARE(dialog.CancelClicked, !chosen);
        QCOMPARE(dialog.WorkoutReturned, chosen ? f.weekly : nullptr);
    }
};

QTEST_MAIN(tst_frmCard)
#include "tst_frmcard.moc"
