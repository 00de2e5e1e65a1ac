/*
 * Drives the athlete dialog as a user would, by filling its fields and clicking its buttons, and
 * then checks the stored athlete, the text on screen and the messages shown. A FakePrompter takes
 * the place of message boxes: it records each message and gives the answers scripted beforehand.
 * The dialog works in two modes, adding to a team after setAthleteTeam() and editing after
 * setAthlete(), and the tests choose one before showing it. Several tests change the same file
 * through OtherProgram while the dialog is open, to see what a save overwrites. Others run under
 * foreign regional settings, where numbers and dates are typed differently.
 */
#include "model/logs/ui/DialogHelpers.h"
#include "model/rankings/RankingsFixture.h"

#include "model/organisation/ui/frmAthlete2.h"
#include "model/organisation/ui/frmCheckName.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "support/RegionalSettings.h"
#include "support/WindowGrabs.h"

#include "common/Variant.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QScrollBar>

using DialogHelpers::button;

// The athlete dialog: new athletes one after another with the team's
// assignments, the refusals of a save, the last name check, navigation through
// the team, and the coupled height and weight entry.
class TestFrmAthlete2 : public QObject
{
    Q_OBJECT

private:
    // Finds a field by its object name. A wrong name gives a null pointer, so the names here must
    // follow those in the dialog.
    static QLineEdit *box(const QWidget &dialog, const char *name)
    {
        return dialog.findChild<QLineEdit *>(QLatin1StringView(name));
    }

    // The dialog adding "Di Moe" to Varsity, shown.
    struct NewAthlete
    {
        // The order of these members matters: the model and the prompter are built before the
        // dialog and destroyed after it, so they exist for as long as the dialog does.
        OrganisationFixture f;
        FakePrompter prompter;
        frmAthlete2 dialog;

        NewAthlete()
        {
            f.addOrganisation();
            // The team is set before the name is typed, since it decides that the dialog adds a
            // new athlete.
            dialog.setAthleteTeam(f.varsity);
            dialog.show();
            box(dialog, "txtAthleteName")->setText(QStringLiteral("Di Moe"));
        }
    };

private Q_SLOTS:
    void newAthletesAreStoredOneAfterAnother()
    {
        RankingsFixture f;
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        // Collects the athletes reported by the signal, to show that one save announces exactly
        // one athlete.
        QList<AthleteClass *> added;
        connect(&dialog, &frmAthlete2::athleteAdded, this,
                [&added](AthleteClass *athlete) { added.append(athlete); });
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Athlete"));
        // A new athlete has no place in the team's order yet, so there is nothing to step to.
        QVERIFY(!button(dialog, "cmdNext")->isEnabled());
        QCOMPARE(box(dialog, "txtAthleteHeight")->text(), QStringLiteral("5' 6\""));
        QCOMPARE(box(dialog, "txtAthleteWeight")->text(), QStringLiteral("150"));
        // The extra spaces are deliberate: the name must still split into "Di" and "Moe".
        box(dialog, "txtAthleteName")->setText(QStringLiteral(" Di   Moe "));
        box(dialog, "txtEmail")->setText(QStringLiteral("di@example.org"));
        auto *position = dialog.findChild<QComboBox *>("cboPosition");
        QCOMPARE(position->itemText(0), QStringLiteral("<none>"));
        position->setCurrentIndex(position->findText(QStringLiteral("Receiver")));
        WindowGrabs::save(dialog, QStringLiteral("frmAthlete2"));
        button(dialog, "cmdSave")->click();
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(added.size(), 1);
        // The dialog hands out the athlete it stored last, which spares the test a search through
        // the team.
        AthleteClass &di = *dialog.LastAthleteAdded();
        QCOMPARE(di.FirstName, QStringLiteral("Di"));
        QCOMPARE(di.LastName, QStringLiteral("Moe"));
        QCOMPARE(di.Email, QStringLiteral("di@example.org"));
        QCOMPARE(di.Position, f.receiver);
        // 5' 6" is kept in inches: 5 x 12 + 6 = 66.
        QCOMPARE(di.Height, 66.0f);
        // The new athlete starts with the sheets and readings that the team's assignments call
        // for, although the dialog was given only personal data.
        QCOMPARE(di.Books().Item(1)->Sheets().Count(), 2);
        QCOMPARE(di.Measures().Item(1)->Readings().Count(), 1);
        // Personal fields are emptied, the rest kept for the next athlete.
        QCOMPARE(box(dialog, "txtAthleteName")->text(), QString());
        QCOMPARE(box(dialog, "txtEmail")->text(), QString());
        QCOMPARE(position->currentText(), QStringLiteral("Receiver"));
        // Tells the caller that an athlete was stored and its display has to be refreshed.
        QVERIFY(dialog.RefreshRequested());
        button(dialog, "cmdOK")->click(); // nothing unsaved: closes without a question
        QVERIFY(!dialog.isVisible());
        QVERIFY(prompter.shown().isEmpty());
    }

    void refusedSavesStoreNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each row spoils one entry and leaves the others valid, so the expected message can come
        // only from that entry.
        QTest::newRow("blank name") << "   "
                                    << "150"
                                    << "5' 6\""
                                    << "Athlete Name"
                                    << "Invalid athlete name.";
        // Ann Lee is already in Varsity, the team that the dialog adds to.
        QTest::newRow("name in use") << "Ann Lee"
                                     << "150"
                                     << "5' 6\""
                                     << "New Athlete"
                                     << "This athlete name is already in use.  Please use a "
                                        "different name.";
        QTest::newRow("weight") << "Di Moe"
                                << "heavy"
                                << "5' 6\""
                                << "Athlete Weight"
                                << "Enter a valid weight.";
        // 66 would be the right number of inches, but without the foot and inch marks the entry is
        // refused and not guessed at.
        QTest::newRow("height without marks") << "Di Moe"
                                              << "150"
                                              << "66"
                                              << "Athlete Height"
                                              << "Enter the height in feet and inches, such as "
                                                 "5' 6\".";
        // A single word is not blank but cannot be split into first and last name, so it gets a
        // message of its own.
        QTest::newRow("one word") << "Cher"
                                  << "150"
                                  << "5' 6\""
                                  << "Athlete Name"
                                  << "Invalid first-last name.";
    }
    void refusedSavesStoreNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, title);
        QFETCH(QString, text);
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        box(dialog, "txtAthleteName")->setText(name);
        box(dialog, "txtAthleteWeight")->setText(weight);
        box(dialog, "txtAthleteHeight")->setText(height);
        // Counted after the fixture is filled and just before the click, so that any row written
        // by the refused save would show.
        const QList<int> rows = OrganisationFixture::rowCounts();
        button(dialog, "cmdOK")->click();
        QVERIFY(dialog.isVisible()); // a refused save keeps OK from closing
        // One message only: the save stops at the refusal and asks nothing further.
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, title);
        QCOMPARE(prompter.shown().first().text, text);
        QCOMPARE(OrganisationFixture::rowCounts(), rows);
        // The typed name stays in its field, spaces included, so the user can correct it.
        QCOMPARE(box(dialog, "txtAthleteName")->text(), name);
    }

    void longNamesAskWhichWordsFormTheLastName()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        box(dialog, "txtAthleteName")->setText(QStringLiteral("A B C D"));
        QStringList offered;
        // The handler is set up before save() is called, because save() waits in the modal name
        // check until the handler has closed it.
        DialogHelpers::whenModal<frmCheckName>([&offered](frmCheckName &check) {
            auto *list = check.findChild<QListWidget *>("lstLastNames");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            WindowGrabs::save(check, QStringLiteral("frmCheckName"));
            // Row 1 is "C D", which leaves "A B" as the first name.
            list->setCurrentRow(1);
            button(check, "cmdOK")->click();
        });
        QVERIFY(dialog.save());
        // Each offer drops one more word from the front. The full name is missing from the list
        // because at least one word has to remain for the first name.
        QCOMPARE(offered, (QStringList{"B C D", "C D", "D"}));
        QCOMPARE(dialog.LastAthleteAdded()->FirstName, QStringLiteral("A B"));
        QCOMPARE(dialog.LastAthleteAdded()->LastName, QStringLiteral("C D"));
        // Cancelling the check refuses the save without a message.
        box(dialog, "txtAthleteName")->setText(QStringLiteral("E F G"));
        DialogHelpers::whenModal<frmCheckName>(
            [](frmCheckName &check) { button(check, "cmdCancel")->click(); });
        // Three words are enough to bring up the check, whereas the two-word names in the other
        // tests are saved without it.
        QVERIFY(!dialog.save());
        QVERIFY(prompter.shown().isEmpty());
    }

    void navigationStepsThroughTheTeamByName()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // Al Adams is added last but sorts first by last name, so stepping back from Ann Lee
        // reaches him only if the order is by name and not by entry.
        f.varsity->Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Al"), QStringLiteral("Adams")), 0);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthlete(f.varsity->Athletes().Item(1)); // Ann Lee: Adams, Lee, Park
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Athlete"));
        auto *name = box(dialog, "txtAthleteName");
        button(dialog, "cmdNext")->click();
        QCOMPARE(name->text(), QStringLiteral("Bo Park"));
        button(dialog, "cmdNext")->click(); // past the last: stays
        QCOMPARE(name->text(), QStringLiteral("Bo Park"));
        button(dialog, "cmdPrevious")->click();
        QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
        // A refused save keeps the athlete on screen.
        name->setText(QStringLiteral("Ann"));
        // The answer is scripted before the click because the question appears while the click is
        // being handled. Yes asks for the save, which then fails on the one-word name.
        prompter.scriptAnswer(Prompter::Yes);
        button(dialog, "cmdPrevious")->click();
        QCOMPARE(name->text(), QStringLiteral("Ann"));
        // The total also shows that the earlier steps, made without changes, asked nothing.
        QCOMPARE(prompter.shown().size(), 2); // the question and the refusal
        // An accepted save moves on and marks the rankings for recalculation.
        name->setText(QStringLiteral("Anne Lee"));
        prompter.scriptAnswer(Prompter::Yes);
        button(dialog, "cmdPrevious")->click();
        QCOMPARE(name->text(), QStringLiteral("Al Adams"));
        QCOMPARE(f.varsity->Athletes().Item(1)->FirstName, QStringLiteral("Anne"));
        // Whoever opened the dialog reads this flag afterwards to learn that rankings are out of
        // date.
        QVERIFY(dialog.RecalculateRankings());
    }

    void aMissingBirthDateShowsBlankAndStaysMissing()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        ann.Edit({.DOB = QDate()});
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        // The dialog starts with an athlete who has a date, so the field holds a real one that
        // could be left over after the step.
        dialog.setAthlete(f.varsity->Athletes().Item(2)); // Bo Park, born 3/4/2009
        dialog.show();
        auto *born = dialog.findChild<QDateEdit *>("dtpAthleteDOB");
        QCOMPARE(born->date(), QDate(2009, 3, 4));
        // Stepping from an athlete with a date to one without shows no date.
        button(dialog, "cmdPrevious")->click();
        QCOMPARE(box(dialog, "txtAthleteName")->text(), QStringLiteral("Ann Lee"));
        // A QDateEdit cannot hold an invalid date, so the check looks at the text on display;
        // trimming allows for a blank used as filler.
        QCOMPARE(born->text().trimmed(), QString());
        // Changing the city gives the save something to write while the date is left alone.
        box(dialog, "txtCity")->setText(QStringLiteral("Springfield"));
        QVERIFY(dialog.save());
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(ann.City, QStringLiteral("Springfield"));
        QVERIFY(!ann.DOB.isValid());
        // The column must hold NULL, since any date the field carries internally would otherwise
        // become a birth date in the file.
        QVERIFY(Variant::isNull(
            f.db.openRecordset(
                    QStringLiteral("SELECT AthleteDOB FROM Athletes WHERE AthleteID = ?"), {ann.ID})
                .value(QStringLiteral("AthleteDOB"))));
    }

    void anUnlistedGradeIsKeptUnlessChanged()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        // Grade 42 has no entry in the list, so the box falls back to "N/A".
        ann.Edit({.Grade = 42});
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthlete(&ann);
        dialog.show();
        QCOMPARE(dialog.findChild<QComboBox *>("cboAthleteGrade")->currentText(),
                 QStringLiteral("N/A"));
        box(dialog, "txtCity")->setText(QStringLiteral("Springfield"));
        QVERIFY(dialog.save());
        // "N/A" is only what the box shows. Saving it as the grade would lose the stored 42, so an
        // unchanged box must not be written.
        QCOMPARE(ann.Grade, qint16(42));
    }

    // Under German settings the decimal key gives a comma.
    void aHeightTypedWithADecimalCommaKeepsItsFraction()
    {
        // Declared before the dialog, so the settings are in force from its construction until
        // after its destruction.
        const RegionalSettings german(QStringLiteral("de_DE"));
        OrganisationFixture f;
        f.addOrganisation();
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        box(dialog, "txtAthleteName")->setText(QStringLiteral("Di Moe"));
        box(dialog, "txtAthleteHeight")->setText(QStringLiteral("6' 3,5\""));
        // The bar counts quarter inches: 6 x 12 + 3.5 = 75.5, times 4 is 302.
        QCOMPARE(dialog.findChild<QScrollBar *>("scrHeight")->value(), 302);
        // The comma is accepted on input, but the dialog writes the height back with a point.
        QCOMPARE(box(dialog, "txtAthleteHeight")->text(), QStringLiteral("6' 3.5\""));
        QVERIFY(dialog.save());
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(dialog.LastAthleteAdded()->Height, 75.5f);
    }

    // The weight reads the user's decimal separator as the height beside it does.
    void aWeightTypedWithADecimalCommaKeepsItsFraction_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("weight");
        QTest::newRow("German, comma") << "de_DE" << "72,5" << 72.5f;
        QTest::newRow("French, comma") << "fr_FR" << "72,5" << 72.5f;
        // A point must work here as well, although it separates thousands in German: read that
        // way, 72.5 would not come out as 72.5.
        QTest::newRow("German, point") << "de_DE" << "72.5" << 72.5f;
        QTest::newRow("US, point") << "en_US" << "72.5" << 72.5f;
    }
    void aWeightTypedWithADecimalCommaKeepsItsFraction()
    {
        QFETCH(QString, settings);
        QFETCH(QString, typed);
        QFETCH(float, weight);
        // The settings come first so that the dialog is built, used and destroyed under them.
        const RegionalSettings regional(settings);
        NewAthlete n;
        box(n.dialog, "txtAthleteWeight")->setText(typed);
        // The bar counts tenths, so 72.5 stands at 725. The product is exact because 72.5 has an
        // exact float value.
        QCOMPARE(n.dialog.findChild<QScrollBar *>("scrWeight")->value(), int(weight * 10));
        QVERIFY(n.dialog.save());
        QVERIFY(n.prompter.shown().isEmpty());
        QCOMPARE(n.dialog.LastAthleteAdded()->Weight, weight);
    }

    // A date of birth is typed and shown with its year in four digits, in the
    // order of the user's settings: a year of two digits would stand for a
    // year of this century.
    void aBirthDateIsTypedWithItsWholeYear_data()
    {
        QTest::addColumn<QString>("settings");
        // These regions differ in the order of day and month, in the separator and in whether
        // their short format has a year of two digits.
        for (const char *settings : {"de_DE", "de_CH", "en_US", "en_GB"})
            QTest::newRow(settings) << settings;
    }
    void aBirthDateIsTypedWithItsWholeYear()
    {
        QFETCH(QString, settings);
        const RegionalSettings regional(settings);
        NewAthlete n;
        auto *born = n.dialog.findChild<QDateEdit *>("dtpAthleteDOB");
        const QDate birth(1985, 3, 15);
        const QString format = QLocale().dateFormat(QLocale::ShortFormat);
        // A short format with "yy" is widened to "yyyy", so that "M/d/yy" gives 3/15/1985. A
        // format that already has "yyyy" is left alone, because replacing each "yy" in it would
        // double the year to eight letters.
        const QString typed = QLocale().toString(
            birth, format.contains(QLatin1String("yyyy"))
                       ? format
                       : QString(format).replace(QLatin1String("yy"), QLatin1String("yyyy")));
        // Each field typed over, as a coach does after clicking into it.
        const QStringList fields = typed.split(QRegularExpression(QStringLiteral("\\D")));
        // Splitting at the separators gives one number per section of the field. The counts must
        // agree, or the loop would read past the end of the list or leave a section untyped.
        QCOMPARE(born->sectionCount(), fields.size());
        for (int i = 0; i < born->sectionCount(); ++i) {
            // Selecting the section first makes the keys replace its contents, where otherwise
            // they would be inserted beside the old digits.
            born->setSelectedSection(born->sectionAt(i));
            QTest::keyClicks(born, fields.at(i));
        }
        QCOMPARE(born->text(), typed);
        QVERIFY(n.dialog.save());
        QVERIFY(n.prompter.shown().isEmpty());
        // A year cut to 85 could come back as another century; the stored date shows that 1985
        // arrived whole.
        QCOMPARE(n.dialog.LastAthleteAdded()->DOB, birth);
    }

    // Another program stored a weight and a parent's name while this dialog
    // showed the athlete; saving the email changed here keeps both.
    void savingAnotherFieldKeepsWhatAnotherProgramStored()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthlete(&ann);
        dialog.show();
        // Opens the same file a second time, so the change goes past this program's model and the
        // dialog does not learn of it.
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("UPDATE Athletes SET AthleteWeight = 230, AthleteParent = ? "
                                     "WHERE AthleteID = ?"),
                      {QStringLiteral("Mo Lee"), ann.ID});

        // The email is the one field touched. If the save wrote every field, the old weight and an
        // outdated parent's name would go back into the row.
        box(dialog, "txtEmail")->setText(QStringLiteral("ann@north.edu"));
        QVERIFY(dialog.save());

        QVERIFY(prompter.shown().isEmpty());
        // Read from the file and not from ann, since the object may still hold the values from
        // before the other program's change.
        const Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT AthleteWeight, AthleteParent, AthleteEmail FROM Athletes "
                           "WHERE AthleteID = ?"),
            {ann.ID});
        QCOMPARE(row.value(0).toFloat(), 230.0f);
        QCOMPARE(row.value(1).toString(), QStringLiteral("Mo Lee"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("ann@north.edu"));
    }

    // A height and a weight between the scroll bars' steps show as stored,
    // and a save that did not touch them keeps what another program stored.
    void untouchedHeightAndWeightAreNotRoundedToTheirSteps()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        // Both values fall between steps: 72.63 x 4 = 290.52 quarter inches and 150.37 x 10 =
        // 1503.7 tenths. Passing them through the bars would round them.
        ann.Edit({.Weight = 150.37f, .Height = 72.63f});
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthlete(&ann);
        dialog.show();
        // The text comes from the stored value: 72.63 is 6 x 12 + 0.63.
        QCOMPARE(box(dialog, "txtAthleteHeight")->text(), QStringLiteral("6' 0.63\""));
        QCOMPARE(box(dialog, "txtAthleteWeight")->text(), QStringLiteral("150.37"));
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("UPDATE Athletes SET AthleteHeight = 70, AthleteWeight = 180 "
                                     "WHERE AthleteID = ?"),
                      {ann.ID});
        box(dialog, "txtEmail")->setText(QStringLiteral("ann@north.edu"));
        QVERIFY(dialog.save());
        const Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT AthleteHeight, AthleteWeight FROM Athletes WHERE AthleteID = ?"),
            {ann.ID});
        // The new 70 and 180 survive because neither field was edited. Comparing the fields with a
        // rounded bar position would have made them look changed.
        QCOMPARE(row.value(0).toFloat(), 70.0f);
        QCOMPARE(row.value(1).toFloat(), 180.0f);
    }

    // The team was deleted by another program: a new athlete's save is
    // refused, nothing is written, and the dialog keeps what was typed.
    void aNewAthleteOnATeamAnotherProgramDeletedIsRefused()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.jv);
        dialog.show();
        OtherProgram other(f.db.path());
        // The athletes go before their team, so that no row refers to a missing team in between.
        other.execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteTeamID = ?"), {f.jv->ID});
        other.execute(QStringLiteral("DELETE FROM Teams WHERE TeamID = ?"), {f.jv->ID});
        box(dialog, "txtAthleteName")->setText(QStringLiteral("Di Moe"));

        // The dialog still has the team object from before, so the save has to find out from the
        // file that the team is gone.
        QVERIFY(!dialog.save());

        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("The team %1 no longer exists: another computer deleted it.")
                     .arg(f.jv->Description));
        // An athlete stored now would belong to a team that does not exist and would not be
        // reachable in the tree.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                        QStringLiteral("AthleteTeamID = ?"), {f.jv->ID}),
                 0);
        QCOMPARE(box(dialog, "txtAthleteName")->text(), QStringLiteral("Di Moe"));
    }

    void heightAndWeightFollowTheirScrollBars()
    {
        OrganisationFixture f;
        f.addOrganisation();
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        // The + key works on the scroll bar behind the field, and the text is then written from
        // the bar's new position.
        QLineEdit *weight = box(dialog, "txtAthleteWeight");
        QTest::keyClick(weight, Qt::Key_Plus);
        QCOMPARE(weight->text(), QStringLiteral("150.2")); // 1502.5 rounds to 1502
        QTest::keyClick(weight, Qt::Key_Plus);
        // The second step starts from the rounded 1502, not from 1502.5: adding 2.5 gives 1504.5,
        // which goes to 1504. Carrying the half along would have ended at 150.5.
        QCOMPARE(weight->text(), QStringLiteral("150.4"));
        QLineEdit *height = box(dialog, "txtAthleteHeight");
        QTest::keyClick(height, Qt::Key_Plus);
        // One key press is one quarter inch: 66 x 4 = 264 becomes 265, and 265 / 4 = 66.25.
        QCOMPARE(height->text(), QStringLiteral("5' 6.25\""));
        QCOMPARE(dialog.findChild<QScrollBar *>("scrHeight")->value(), 265);
        // The coupling also works the other way: moving the bar to 1803 tenths rewrites the text.
        dialog.findChild<QScrollBar *>("scrWeight")->setValue(1803);
        QCOMPARE(weight->text(), QStringLiteral("180.3"));
    }
};

// Real widgets are shown here, so this test needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestFrmAthlete2)
#include "tst_frmathlete2.moc"
