/*
 * Types into frmLogGroup, closes it by OK, Return, Escape or the close box, and checks the name it
 * hands back and the messages it shows. The dialog is in new mode unless setKeyID() gives it a
 * group. Names are checked against the groups of Global().CurrentSport, so each test sets that
 * before it shows the dialog. A FakePrompter records messages and gives scripted answers, so no
 * message box waits for a user.
 */
#include "model/logs/LogsFixture.h"
#include "model/logs/ui/DialogHelpers.h"

#include "model/logs/ui/frmLogGroup.h"
#include "support/FakePrompter.h"

#include <QLineEdit>

using DialogHelpers::button;

// The log group name dialog: modes, the name check against the current sport,
// and Cancel with or without unsaved changes.
class tst_frmLogGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newGroupHandsBackTheTypedName()
    {
        LogsFixture f;
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmLogGroup dialog;
        // No setKeyID() call comes before this, so the dialog stays in new mode and the field must
        // start out empty.
        dialog.setLogName(QStringLiteral("ignored in new mode"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Log Group"));
        auto *text = dialog.findChild<QLineEdit *>("txtlogName");
        QCOMPARE(text->text(), QString());
        // The blanks around the name show that the text is handed back unchanged.
        QTest::keyClicks(text, QStringLiteral(" Speed "));
        QTest::keyClick(text, Qt::Key_Return); // OK is the default button
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.CancelClicked());
        QCOMPARE(dialog.LogName(), QStringLiteral(" Speed ")); // as typed, not trimmed
        QVERIFY(prompter.shown().isEmpty());
    }

    void namesTakenByAnotherGroupAreRefused_data()
    {
        QTest::addColumn<bool>("editing"); // edits "Strength" when true
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusalTitle"); // empty: accepted
        QTest::newRow("new, taken") << false << "Strength"
                                    << "New Log Group";
        // Names are compared with regard to letter case, so "strength" may stand beside
        // "Strength". An empty name passes as well.
        QTest::newRow("new, other case") << false << "strength"
                                         << "";
        QTest::newRow("new, empty") << false << ""
                                    << "";
        // A group does not clash with itself: the ID given to the dialog exempts its own name.
        QTest::newRow("edit, own name unchanged") << true << "Strength"
                                                  << "";
        QTest::newRow("edit, another group's name") << true << "Speed"
                                                    << "Edit Log Group";
    }
    void namesTakenByAnotherGroupAreRefused()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(QString, refusalTitle);
        LogsFixture f;
        f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmLogGroup dialog;
        if (editing) {
            // The ID switches the dialog to edit mode, and in that mode the loaded name is shown.
            dialog.setKeyID(f.strength->ID);
            dialog.setLogName(f.strength->Description);
        }
        dialog.show();
        dialog.findChild<QLineEdit *>("txtlogName")->setText(name);
        button(dialog, "cmdOK")->click();
        if (refusalTitle.isEmpty()) {
            QVERIFY(prompter.shown().isEmpty());
            QVERIFY(!dialog.isVisible());
            QVERIFY(!dialog.CancelClicked());
            return;
        }
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().kind, QStringLiteral("information"));
        QCOMPARE(prompter.shown().first().title, refusalTitle);
        QCOMPARE(
            prompter.shown().first().text,
            QStringLiteral("This log group name is already in use.  Please use a different name."));
        // After a refusal the dialog stays open and still counts as cancelled, although LogName()
        // already gives the refused text. A caller therefore has to ask CancelClicked() before it
        // uses the name.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.LogName(), name);
    }

    void cancelAsksOnlyAboutChanges_data()
    {
        QTest::addColumn<QString>("typed"); // appended to the loaded name
        QTest::addColumn<int>("answer");    // 0: no question expected
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("logName");
        // A cancelled dialog hands back an empty name, not the one it was loaded with.
        QTest::newRow("unchanged") << "" << 0 << false << true << "";
        QTest::newRow("changed, No") << "X" << int(Prompter::No) << false << true << "";
        QTest::newRow("changed, Cancel")
            << "X" << int(Prompter::Cancel) << true << true << "Strength";
        // Yes goes the way of OK: the dialog closes, does not count as cancelled and returns
        // "Strength" with the typed "X" added.
        QTest::newRow("changed, Yes saves")
            << "X" << int(Prompter::Yes) << false << false << "StrengthX";
    }
    void cancelAsksOnlyAboutChanges()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, cancelled);
        QFETCH(QString, logName);
        LogsFixture f;
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        // The answer has to be scripted before Escape is pressed, because the question comes up
        // during that key press. With 0 nothing is scripted, as no question may appear.
        if (answer)
            prompter.scriptAnswer(Prompter::Button(answer));
        frmLogGroup dialog;
        dialog.setKeyID(f.strength->ID);
        dialog.setLogName(f.strength->Description);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Log Group"));
        auto *text = dialog.findChild<QLineEdit *>("txtlogName");
        // Puts the cursor at the end and drops any selection. Otherwise the typed "X" could
        // replace the loaded name instead of following it.
        text->end(false);
        QTest::keyClicks(text, typed);
        QTest::keyClick(&dialog, Qt::Key_Escape); // Escape is Cancel
        QCOMPARE(prompter.shown().size(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(prompter.shown().first().text,
                     QStringLiteral("The changes you made have not been saved.\r\n\r\n"
                                    "Do you want to save them now?"));
        QCOMPARE(dialog.isVisible(), staysOpen);
        QCOMPARE(dialog.CancelClicked(), cancelled);
        if (!staysOpen)
            QCOMPARE(dialog.LogName(), logName);
    }

    void closeBoxCancelsWithoutAsking()
    {
        LogsFixture f;
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmLogGroup dialog;
        dialog.show();
        dialog.findChild<QLineEdit *>("txtlogName")->setText(QStringLiteral("Speed"));
        // The text has changed by now, yet closing the window discards it without the question
        // that Escape would bring up.
        dialog.close();
        QVERIFY(prompter.shown().isEmpty());
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.LogName(), QString());
    }
};

QTEST_MAIN(tst_frmLogGroup)
#include "tst_frmloggroup.moc"
