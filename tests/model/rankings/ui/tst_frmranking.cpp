/*
 * Types names into the dialog, presses OK, Cancel or Escape, and compares the dialog's state with
 * the prompts that FakePrompter recorded. The dialog looks for names in use through
 * Global().CurrentSport, so the data-driven tests set it before they build the dialog and reset it
 * at the end. FakePrompter has to exist before the buttons are clicked, with its answer already
 * scripted where a question is expected.
 */
#include "model/rankings/RankingsFixture.h"
#include "model/rankings/ui/frmRanking.h"
#include "support/FakePrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The ranking group name dialog: names in use are refused, and Cancel asks
// before unsaved changes are dropped.
class TestFrmRanking : public QObject
{
    Q_OBJECT

private:
    // Selecting everything first makes the typed keys replace the old name instead of adding to
    // it. An empty text sends no keys, so whatever the box held stays.
    static void type(frmRanking &dialog, const QString &text)
    {
        auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("txtRankingName"));
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void click(frmRanking &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QLatin1StringView(name))->click();
    }

private Q_SLOTS:
    void okChecksTheNameAgainstTheSportsGroups_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new, name in use") << false << "Combine" << false;
        // Names are compared with letter case, so "combine" does not clash with "Combine".
        QTest::newRow("new, other case") << false << "combine" << true;
        QTest::newRow("new, fresh name") << false << "Sprint" << true;
        // No key is typed for this row, so it also shows that a new group's box starts empty
        // although the test passes "Combine" as the description.
        QTest::newRow("new, empty name") << false << "" << true;
        // The group being edited is left out of the check; otherwise OK without a change would be
        // refused.
        QTest::newRow("edit, own name") << true << "Combine" << true;
        QTest::newRow("edit, other group's name") << true << "Speed" << false;
    }
    void okChecksTheNameAgainstTheSportsGroups()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        RankingsFixture f;
        f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        // ID 0 means a new group; another ID names the group being edited.
        frmRanking dialog(editing ? f.combine->ID : 0, f.combine->Description);
        QCOMPARE(dialog.windowTitle(), editing ? QStringLiteral("Edit Ranking Group")
                                               : QStringLiteral("New Ranking Group"));
        dialog.show();
        type(dialog, name);
        click(dialog, "cmdOK");

        QCOMPARE(dialog.RankingName(), name);
        // A refused OK leaves the dialog open and CancelClicked true, so the dialog counts as
        // cancelled until a name is accepted.
        QCOMPARE(dialog.CancelClicked(), !accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(prompter.shown().size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(prompter.shown().first().title, dialog.windowTitle());
            QCOMPARE(prompter.shown().first().text,
                     QStringLiteral("This ranking group name is already in use.  Please use a "
                                    "different name."));
        }
        // Global() outlives this test, so it must not keep a pointer to the fixture's sport.
        Global().CurrentSport = nullptr;
    }

    void cancelAsksOnlyAboutChanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("unchanged") << "Combine" << 0 << true << true;
        QTest::newRow("changed, No") << "Sprint" << int(Prompter::No) << true << true;
        QTest::newRow("changed, Cancel") << "Sprint" << int(Prompter::Cancel) << false << true;
        QTest::newRow("changed, Yes") << "Sprint" << int(Prompter::Yes) << true << false;
        // Yes saves through the same name check as OK: "Speed" is taken, so the dialog stays open
        // and still counts as cancelled.
        QTest::newRow("changed, Yes with a name in use")
            << "Speed" << int(Prompter::Yes) << false << true;
    }
    void cancelAsksOnlyAboutChanges()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, cancelled);
        RankingsFixture f;
        f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        if (answer)
            prompter.scriptAnswer(Prompter::Button(answer));
        frmRanking dialog(f.combine->ID, f.combine->Description);
        dialog.show();
        type(dialog, name);
        click(dialog, "cmdCancel");

        QCOMPARE(dialog.isVisible(), !closed);
        QCOMPARE(dialog.CancelClicked(), cancelled);
        // Dropping the changes also empties the name, so after "Sprint" and No a caller cannot
        // pick up the discarded text.
        if (closed && cancelled)
            QCOMPARE(dialog.RankingName(), QString());
        if (answer) {
            // Only the first prompt is compared, and that must be the question about saving.
            QCOMPARE(prompter.shown().first().kind, QStringLiteral("question"));
            QCOMPARE(prompter.shown().first().text,
                     QStringLiteral("The changes you made have not been saved.\r\n\r\n"
                                    "Do you want to save them now?"));
        } else {
            QVERIFY(prompter.shown().isEmpty());
        }
        Global().CurrentSport = nullptr;
    }

    void escapeIsCancel()
    {
        frmRanking dialog(0, QString());
        dialog.show();
        // The key goes to the dialog itself, not to the text box. Nothing was typed, so it closes
        // without a question.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.findChild<QLineEdit *>("txtRankingName")->text(), QString());
    }
};

QTEST_MAIN(TestFrmRanking)
#include "tst_frmranking.moc"
