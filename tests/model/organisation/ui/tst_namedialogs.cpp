/*
 * Tests the three name dialogs through what they share: an OK that refuses a name already taken,
 * and a cancel that asks before throwing changes away. Each is filled by its setters before it is
 * shown, then worked through its widgets, and the result is read from its getters after it closes.
 * Two of the tests run over tables of rows, where the expected outcome is part of the row. The
 * last two cover the season dates that only the sport dialog has.
 */
#include "model/logs/ui/DialogHelpers.h"
#include "model/organisation/OrganisationFile.h"

#include "model/organisation/ui/frmProgram.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

using DialogHelpers::button;

// The program, sport and team name dialogs: modes, the name check among the
// parent's objects, Cancel with unsaved changes, and the sport's seasons.
class TestNameDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesTakenByAnotherObjectAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing"); // edits Varsity, Football or North High
        QTest::addColumn<QString>("name");
        // A refusal is told by its title, which also shows whether the dialog took itself to be
        // adding or editing.
        QTest::addColumn<QString>("refusalTitle"); // empty: accepted
        QTest::newRow("team, new, taken") << "Team" << false << "JV"
                                          << "New Team";
        // Names are compared with regard to case, so "jv" may stand beside "JV".
        QTest::newRow("team, new, other case") << "Team" << false << "jv"
                                               << "";
        // An object's own name is no clash, or an edit that leaves the name alone could not be
        // confirmed.
        QTest::newRow("team, edit, own name") << "Team" << true << "Varsity"
                                              << "";
        QTest::newRow("team, edit, another's") << "Team" << true << "JV"
                                               << "Edit Team";
        // The dialog accepts an empty name without a box.
        QTest::newRow("team, empty") << "Team" << false << ""
                                     << "";
        QTest::newRow("sport, new, taken") << "Sport" << false << "Football"
                                           << "New Sport";
        QTest::newRow("sport, edit, own name") << "Sport" << true << "Football"
                                               << "";
        QTest::newRow("program, new, taken") << "Program" << false << "North High"
                                             << "New Program";
        QTest::newRow("program, edit, own name") << "Program" << true << "North High"
                                                 << "";
        // An apostrophe ends a quoted SQL string, so this name would show a lookup that pastes it
        // in unescaped.
        QTest::newRow("program, apostrophe") << "Program" << false << "St. Mary's"
                                             << "";
    }
    void namesTakenByAnotherObjectAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(QString, refusalTitle);
        OrganisationFixture f;
        f.addOrganisation();
        // Each kind looks for clashes in a different place: a team among those of the current
        // sport, a sport among those of the program passed to it. A program is given no parent.
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        // The setters belong to the concrete dialogs, so each is built under its own type and then
        // moved into the shared base pointer for the common steps.
        std::unique_ptr<NamedObjectDialog> dialog;
        if (kind == QLatin1String("Team")) {
            auto team = std::make_unique<frmTeam>();
            if (editing) {
                // The key marks the dialog as editing and tells it which object may keep its name.
                // Without it the dialog is in its mode for a new object.
                team->setKeyID(f.varsity->ID);
                team->setTeamName(f.varsity->Description);
            }
            dialog = std::move(team);
        } else if (kind == QLatin1String("Sport")) {
            auto sport = std::make_unique<frmSport>();
            sport->setPassedProgram(f.program);
            if (editing) {
                sport->setKeyID(f.sport->ID);
                sport->setSportName(f.sport->Description);
            }
            dialog = std::move(sport);
        } else {
            auto program = std::make_unique<frmProgram>();
            if (editing) {
                program->setKeyID(f.program->ID);
                program->setProgramName(f.program->Description);
                // Differs from the 1 that a new program starts with, so the check further down can
                // tell a kept type from a default one.
                program->setProgramType(2);
            }
            dialog = std::move(program);
        }
        dialog->show();
        // The box name is built from the kind: "Team" gives txtTeamName.
        dialog->findChild<QLineEdit *>(QStringLiteral("txt") + kind + QStringLiteral("Name"))
            ->setText(name);
        button(*dialog, "cmdOK")->click();
        if (refusalTitle.isEmpty()) {
            QVERIFY(prompter.shown().isEmpty());
            QVERIFY(!dialog->isVisible());
            QVERIFY(!dialog->CancelClicked());
            if (auto *program = qobject_cast<frmProgram *>(dialog.get()))
                QCOMPARE(program->ProgramType(), editing ? 2 : 1);
            return;
        }
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, refusalTitle);
        // The kind goes in in lower case, as in "This team name is already in use."
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("This %1 name is already in use.  Please use a different name.")
                     .arg(kind.toLower()));
        QVERIFY(dialog->isVisible());
    }

    void cancelAsksOnlyAboutUnsavedChanges_data()
    {
        QTest::addColumn<QString>("typed"); // appended to the name; empty: unchanged
        QTest::addColumn<int>("answer");    // 0: no question expected
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("unchanged") << "" << 0 << false << true;
        QTest::newRow("changed, No") << "x" << int(Prompter::No) << false << true;
        // Cancel in the question keeps the dialog open, yet CancelClicked() is already true. It
        // can be relied on only once the dialog has closed.
        QTest::newRow("changed, Cancel") << "x" << int(Prompter::Cancel) << true << true;
        // Yes turns the cancel into a confirmation: the dialog closes with the new name and does
        // not count as cancelled.
        QTest::newRow("changed, Yes") << "x" << int(Prompter::Yes) << false << false;
    }
    void cancelAsksOnlyAboutUnsavedChanges()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QFETCH(bool, cancelled);
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        // Nothing is scripted for the unchanged row, where no question may come up.
        if (answer != 0)
            prompter.scriptAnswer(Prompter::Button(answer));
        frmTeam dialog;
        dialog.setKeyID(f.varsity->ID);
        dialog.setTeamName(QStringLiteral("Varsity"));
        dialog.show();
        auto *text = dialog.findChild<QLineEdit *>("txtTeamName");
        text->setText(text->text() + typed);
        // Escape has to take the same way out as the Cancel button.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(prompter.shown().size(), answer != 0 ? 1 : 0);
        QCOMPARE(dialog.isVisible(), stays);
        QCOMPARE(dialog.CancelClicked(), cancelled);
        // The name is read only after closing. A cancelled dialog gives back an empty string;
        // after Yes it is "Varsity" with the typed "x".
        if (!stays)
            QCOMPARE(dialog.TeamName(), cancelled ? QString() : QStringLiteral("Varsityx"));
    }

    void sportDialogHandsBackTheSeasonDates()
    {
        OrganisationFixture f;
        f.addOrganisation();
        FakePrompter prompter;
        frmSport dialog;
        dialog.setPassedProgram(f.program);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Sport"));
        auto *frame = dialog.findChild<QGroupBox *>("Frame1");
        // A child of a hidden window is never visible, so this says something only because the
        // dialog has been shown.
        QVERIFY(!frame->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape); // shows the seasons, does not close
        QVERIFY(frame->isVisible() && dialog.isVisible());
        auto *begin = dialog.findChild<QDateEdit *>("dtpLastGameSeasonBeginDate");
        QCOMPARE(begin->date(), QDate::currentDate());
        // Only one date of last season is changed, so the others show what the dialog hands back
        // for dates left alone.
        begin->setDate(QDate(2025, 9, 1));
        dialog.findChild<QLineEdit *>("txtSportName")->setText(QStringLiteral("Track"));
        WindowGrabs::save(dialog, QStringLiteral("frmSport"));
        button(dialog, "cmdOK")->click();
        QVERIFY(!dialog.CancelClicked());
        QVERIFY(dialog.SeasonsChanged());
        QCOMPARE(dialog.SportName(), QStringLiteral("Track"));
        QCOMPARE(dialog.LastSeason().GameSeasonBeginDate, QDate(2025, 9, 1));
        // This season was not touched and keeps today's date, which a new sport starts with.
        QCOMPARE(dialog.ThisSeason().SeasonEndDate, QDate::currentDate());
    }

    void editingASportShowsItsDatesAndAsksAboutChangedDates()
    {
        OrganisationFixture f;
        f.addOrganisation();
        FakePrompter prompter;
        prompter.scriptAnswer(Prompter::No);
        frmSport dialog;
        dialog.setPassedProgram(f.program);
        dialog.setKeyID(f.sport->ID);
        dialog.setSportName(f.sport->Description);
        // The two seasons start on different days, so a mix-up between them would show in the date
        // box.
        dialog.setThisSeason(SeasonDates::allOn(QDate(2026, 1, 2)));
        dialog.setLastSeason(SeasonDates::allOn(QDate(2025, 1, 2)));
        dialog.show();
        auto *end = dialog.findChild<QDateEdit *>("dtpThisOffSeasonEndDate");
        QCOMPARE(end->date(), QDate(2026, 1, 2));
        // The name stays the same, so the question on Cancel can come only from the changed date.
        end->setDate(QDate(2026, 6, 30));
        button(dialog, "cmdCancel")->click();
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.SportName(), QString());
        // After No the dialog gives back the season it was passed, with 2 January and not the 30
        // June set in the box. The name comes back empty.
        QCOMPARE(dialog.ThisSeason(), SeasonDates::allOn(QDate(2026, 1, 2)));
    }
};

QTEST_MAIN(TestNameDialogs)
#include "tst_namedialogs.moc"
