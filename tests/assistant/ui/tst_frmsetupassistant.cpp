/*
 * Drives the setup assistant's window by control name, as a user would with mouse and keyboard,
 * and checks what each step shows, refuses and keeps, and what Finish writes. Small helpers find,
 * click, fill and read controls; walkTo builds on them to bring a window to a given step with
 * valid answers. The assistant tests create their file fixture before the window, so the window is
 * destroyed first. Messages go to the fixture's prompter, which records them and gives scripted
 * answers, so an answer has to be scripted before the click that asks for it. Results are then
 * read from the window, from Global() or from the database rows.
 */
#include "assistant/AssistantFile.h"

#include "assistant/ui/frmSetupAssistant.h"
#include "assistant/ui/frmSkillNotFound.h"
#include "files/NameLists.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/OrganisationFile.h"
#include "model/reports/GridContents.h"
#include "platform/PrintDocument.h"
#include "reports/WorkoutCards.h"
#include "support/DialogDriver.h"
#include "support/DisplayItems.h"
#include "support/FileBytes.h"
#include "support/LargerFont.h"
#include "support/NewFile.h"
#include "support/ReturnKeyPresses.h"
#include "support/WindowGrabs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

#include <functional>

namespace {

using Act = std::function<void(frmSetupAssistant &)>;

// Searches the whole widget tree below w for an object of type T with this name, so controls on
// steps or tabs not in view are found too. Gives null when there is none.
template <typename T> T *child(QWidget &w, const QString &name)
{
    auto *found = w.findChild<T *>(name);
    // The callers mostly dereference the result at once, so this warning is what names the
    // mistyped or renamed control before the test goes down.
    if (!found)
        qWarning() << "no control" << name;
    return found;
}
void click(frmSetupAssistant &w, const char *name)
{
    // QAbstractButton covers push buttons, check boxes and radio buttons alike. click() works on a
    // hidden button, so the window need not be shown, but does nothing on a disabled one.
    child<QAbstractButton>(w, QLatin1String(name))->click();
}
void type(frmSetupAssistant &w, const char *name, const QString &text)
{
    auto *box = child<QLineEdit>(w, QLatin1String(name));
    // Clearing first makes the text replace what the box held; the keys then go in one by one, so
    // the box sees typing and not a text set by code.
    box->clear();
    QTest::keyClicks(box, text);
}
void pick(frmSetupAssistant &w, const char *list, const QString &text)
{
    auto *l = child<QListWidget>(w, QLatin1String(list));
    const QList<QListWidgetItem *> found = l->findItems(text, Qt::MatchExactly);
    // A failed check leaves only this helper, not the calling test, which runs on with its failure
    // recorded.
    QVERIFY(!found.isEmpty());
    l->setCurrentItem(found.first());
    // The click follows the change of current row so that a handler for either one runs.
    // visualItemRect is in viewport coordinates, hence the viewport as the target.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
}
void next(frmSetupAssistant &w)
{
    click(w, "cmdNext");
}
// From the start to the step, with a new program "North High" and a new sport
// "Football"; every other step as it comes.
void walkTo(frmSetupAssistant &w, int step)
{
    // The step is read anew on each turn because Next can skip one: without a team change it leads
    // from step 7 to 9, so walkTo(w, 8) would end on 9. Each Next on the way has to be accepted,
    // or the loop never ends. A window already at or past the step is left alone.
    while (w.CurrentStep() < step) {
        if (w.CurrentStep() == 1)
            type(w, "txtProgramName", QStringLiteral("North High"));
        if (w.CurrentStep() == 2)
            type(w, "txtSportName", QStringLiteral("Football"));
        next(w);
    }
}
QStringList texts(QListWidget *list)
{
    QStringList found;
    for (int row = 0; row < list->count(); ++row)
        found << list->item(row)->text();
    return found;
}
QString drawnText(const PrintDocument &document)
{
    // Takes rich text items only and joins them without a separator; allText below covers the
    // other kinds.
    QString text;
    for (const PrintPage &page : document.pages())
        for (const DisplayItem &item : itemsOf(page, DisplayItem::Kind::RichText))
            text += item.richText->toPlainText();
    return text;
}

// Every text a document draws: plain texts, rich texts and grid cells.
QString allText(const PrintDocument &document)
{
    QString text;
    for (const PrintPage &page : document.pages())
        for (const DisplayItem &item : page.items) {
            // The kind decides which member of the item holds its content, so only that one is
            // read. Each text ends in a line feed, so that two neighbours cannot run together into
            // a match that was never drawn.
            if (item.kind == DisplayItem::Kind::Text)
                text += item.text + u'\n';
            else if (item.kind == DisplayItem::Kind::RichText)
                text += item.richText->toPlainText() + u'\n';
            else if (item.kind == DisplayItem::Kind::Grid)
                for (const auto &[position, cell] : item.grid->cells)
                    text += cell.text + u'\n';
        }
    return text;
}

} // namespace

// Makes the function type known to Qt's meta-type system, through which the "act" column and its
// QFETCH carry it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Act)

// The setup assistant window: its steps, their checks and choices, the
// reports step's preview, and a walk through all ten steps to Finish.
class TestFrmSetupAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the method without the _data suffix once for each row here. An empty refusal
    // means that Next is accepted; afterBack is the step Back leads to from afterNext, not from
    // step.
    void nextAndBackFollowTheChecks_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<Act>("act");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("afterNext");
        QTest::addColumn<int>("afterBack");

        // Spelled out as an Act because a row's values must match their column's type exactly, and
        // a bare lambda has a type of its own.
        const auto none = Act([](frmSetupAssistant &) {});
        // Blanks count as no name: Next stays on step 1, and Back from there gives 0.
        QTest::newRow("program name of blanks")
            << 1 << Act([](frmSetupAssistant &w) { type(w, "txtProgramName", "   "); })
            << "You must enter a training program name before the assistant can continue." << 1
            << 0;
        QTest::newRow("no existing program chosen")
            << 1 << Act([](frmSetupAssistant &w) { click(w, "optExistingProgram"); })
            << "You must select an existing training program before the assistant can continue."
            << 1 << 0;
        // Needs no action, since walkTo types the sport's name only when it leaves step 2 and here
        // it stops on arriving there.
        QTest::newRow("sport name empty")
            << 2 << none
            << "You must enter a name for this sport before the assistant can "
               "continue."
            << 2 << 1;
        QTest::newRow("existing sport of a new program")
            << 2 << Act([](frmSetupAssistant &w) { click(w, "optExistingSport"); })
            << "You must select an existing sport before the assistant can continue." << 2 << 1;
        QTest::newRow("new team without a name")
            << 7 << Act([](frmSetupAssistant &w) { click(w, "optNewTeam"); })
            << "You must enter a name for this team before the assistant can continue." << 7 << 6;
        QTest::newRow("no existing team chosen")
            << 7 << Act([](frmSetupAssistant &w) { click(w, "optExistingTeam"); })
            << "You must select an existing team before the assistant can continue." << 7 << 6;
        // Step 8 is left out in both directions: Next goes from 7 to 9, and Back from 9 returns to
        // 7. With a team named, as in the two rows below, the way leads through 8.
        QTest::newRow("no team changes skips the athletes") << 7 << none << QString() << 9 << 7;
        QTest::newRow("a new team leads to the athletes")
            << 7 << Act([](frmSetupAssistant &w) { type(w, "txtTeamName", "Varsity"); })
            << QString() << 8 << 7;
        QTest::newRow("from the athletes to the finish and back")
            << 8 << none << QString() << 9 << 8;
        QTest::newRow("positions always move on") << 3 << none << QString() << 4 << 3;
    }

    void nextAndBackFollowTheChecks()
    {
        QFETCH(int, step);
        QFETCH(Act, act);
        QFETCH(int, afterNext);
        QFETCH(int, afterBack);
        AssistantFile f;
        frmSetupAssistant w;
        // Step 8 is only reached with a team named on step 7, which walkTo does not do. So the
        // walk stops at 7 for it and the name is typed here.
        walkTo(w, step == 8 ? 7 : step);
        if (step == 8) {
            type(w, "txtTeamName", QStringLiteral("Varsity"));
            next(w);
        }
        QCOMPARE(w.CurrentStep(), step);
        act(w);
        next(w);
        // Collects every message since the fixture was made, so a row also fails if the walk to
        // its step brought one up. A message becomes one string, kind:title:text, which checks all
        // three at once.
        QStringList refusals;
        for (const FakePrompter::Shown &box : f.prompter.shown())
            refusals << box.kind + QLatin1Char(':') + box.title + QLatin1Char(':') + box.text;
        QFETCH(QString, refusal);
        QCOMPARE(refusals, refusal.isEmpty()
                               ? QStringList()
                               : QStringList{"warning:Training Program Assistant:" + refusal});
        QCOMPARE(w.CurrentStep(), afterNext);
        // One button serves for both leaving and finishing: cmdDone reads Cancel until the last
        // step and Finish there, where Next is disabled.
        const bool last = afterNext == frmSetupAssistant::LastStep;
        QCOMPARE(child<QPushButton>(w, "cmdDone")->text(),
                 last ? QStringLiteral("Finish") : QStringLiteral("Cancel"));
        QCOMPARE(child<QPushButton>(w, "cmdNext")->isEnabled(), !last);
        click(w, "cmdBack");
        QCOMPARE(w.CurrentStep(), afterBack);
    }

    // Next on the Sport step resets the preset boxes, also when it refuses;
    // the Rankings step lists the own logs, then the ticked presets in tab
    // order under their groups.
    void presetBoxesAndTheLogList()
    {
        AssistantFile f;
        frmSetupAssistant w;
        // The ticks are set after the walk has passed the Sport step, whose Next would clear them
        // again.
        walkTo(w, 4);
        click(w, "chkLogs0");  // Bench
        click(w, "chkLogs7");  // Hang Clean
        click(w, "chkLogs11"); // Mile
        // Rows 1 and 4 are filled and the ones around them left empty; empty rows must not show up
        // in the list.
        type(w, "txtLogNames1", QStringLiteral("Sprint"));
        type(w, "txtLogNames4", QStringLiteral("Broad Jump"));
        next(w);
        // The order follows neither the box numbers nor the order of ticking: Bench, box 0 and
        // ticked first, comes last, after boxes 7 and 11.
        QCOMPARE(texts(child<QListWidget>(w, "lstLogs")),
                 (QStringList{"---------- My Logs ----------", "Sprint", "Broad Jump",
                              "---------- Weights ----------", "Hang Clean",
                              "---------- Speed/Agility ----------", "Mile", "Bench"}));
        click(w, "chkRankings0");
        // Select All ticks box 22 but must leave box 1 clear, and Clear All must leave the tick
        // set by hand on box 0. Both buttons thus act on some of the boxes, not on the whole step.
        click(w, "cmdSelectAllRankings");
        QVERIFY(child<QCheckBox>(w, "chkRankings0")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "chkRankings1")->isChecked());
        QVERIFY(child<QCheckBox>(w, "chkRankings22")->isChecked());
        click(w, "cmdClearAllRankings");
        QVERIFY(child<QCheckBox>(w, "chkRankings0")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "chkRankings4")->isChecked());
        // Back to the Sport step: a refused Next there resets every box all the same.
        click(w, "cmdBack");
        click(w, "cmdBack");
        click(w, "cmdBack");
        child<QLineEdit>(w, "txtSportName")->clear();
        next(w);
        // Still being on step 2 shows that Next was refused, which is the case the reset is
        // checked for here.
        QCOMPARE(w.CurrentStep(), 2);
        QVERIFY(!child<QCheckBox>(w, "chkLogs0")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "chkRankings0")->isChecked());
    }

    // The own-ranking builder: its refusals, headers that cannot stay
    // selected, and the row it lists.
    void ownRankingsAreCheckedBeforeTheyAreListed()
    {
        AssistantFile f;
        frmSetupAssistant w;
        walkTo(w, 4);
        // Ten own logs, and with the preset below eleven rows that can be selected: one more than
        // a ranking may hold.
        for (int i = 0; i < 10; ++i)
            type(w, qPrintable(QStringLiteral("txtLogNames%1").arg(i)),
                 QStringLiteral("Log %1").arg(i));
        click(w, "chkLogs13"); // Vertical Jump
        next(w);
        auto *logs = child<QListWidget>(w, "lstLogs");
        auto *soFar = child<QListWidget>(w, "lstRankingsSoFar");
        // Hands back the messages since its last call and empties the prompter, so each check
        // below sees only what the click before it brought up.
        const auto shown = [&f] {
            QStringList found;
            for (const FakePrompter::Shown &box : f.prompter.shown())
                found << box.title + QLatin1Char(':') + box.text;
            f.prompter.clear();
            return found;
        };
        // Both the name and the logs are missing here, yet only the name is reported: it is
        // checked first, and one click gives one message.
        click(w, "cmdAddRanking");
        QCOMPARE(shown(), QStringList{"Ranking Name:The ranking name is missing."});
        type(w, "txtRankingName", QStringLiteral("Power"));
        click(w, "cmdAddRanking");
        QCOMPARE(shown(), QStringList{"Log Selection:You must select at least one log for this new "
                                      "ranking."});
        // Eleven logs: more than a ranking template's ten rows.
        QTest::mouseClick(logs->viewport(), Qt::LeftButton, {},
                          logs->visualItemRect(logs->item(0)).center());
        QVERIFY(!logs->item(0)->isSelected()); // a header
        // Header rows carry -1 as their user data. Row 0 is a header already tried above, and the
        // loop passes over the others, so that the eleven logs alone are selected.
        for (int row = 1; row < logs->count(); ++row)
            if (logs->item(row)->data(Qt::UserRole).toInt() != -1)
                logs->item(row)->setSelected(true);
        click(w, "cmdAddRanking");
        // The refusal has to leave the list of rankings empty as well as show its one message.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(soFar->count(), 0);
        logs->clearSelection();
        // Row 1 is the first log below the header, "Log 0". The preset of box 13 is listed under
        // the shorter name "Vertical".
        logs->item(1)->setSelected(true);
        logs->findItems(QStringLiteral("Vertical"), Qt::MatchExactly).first()->setSelected(true);
        click(w, "optSumPlace");
        click(w, "cmdAddRanking");
        // A listed ranking is one string: the name, five tabs, the logs joined by commas, a tab
        // and the method's number, 2 for optSumPlace. The filler rows further down have to keep to
        // this form.
        QCOMPARE(texts(soFar), QStringList{"Power\t\t\t\t\tLog 0,Vertical\t2"});
        // A ranking that was accepted empties the name box and the selection, ready for the next
        // one.
        QVERIFY(child<QLineEdit>(w, "txtRankingName")->text().isEmpty());
        QVERIFY(logs->selectedItems().isEmpty());
        // The 52nd own ranking is refused.
        for (int i = 1; i < SetupChoices::OwnRankingLimit; ++i)
            soFar->addItem(QStringLiteral("R%1\t\t\t\t\tLog 0\t1").arg(i));
        // "Power" and the fillers, which start at 1 to allow for it, now make up exactly
        // OwnRankingLimit rows. Name and log are both given, so that only the limit is left to
        // refuse.
        type(w, "txtRankingName", QStringLiteral("One Too Many"));
        logs->item(1)->setSelected(true);
        click(w, "cmdAddRanking");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(soFar->count(), SetupChoices::OwnRankingLimit);
        next(w);
        // The fillers were put straight into the list widget, so their being counted here shows
        // that the choices are read back from the rows' text, which is split into logs and method
        // again.
        QCOMPARE(w.choices().Rankings.size(), SetupChoices::OwnRankingLimit);
        QCOMPARE(w.choices().Rankings.first().Logs, QStringLiteral("Log 0,Vertical"));
        QCOMPARE(w.choices().Rankings.first().Method, qint16(2));
    }

    // Every tab of the Logs and Rankings steps shows whole in its tab bar at
    // the assistant's size, also where the screen draws text a little larger
    // (as at 100 dots per inch): none hides behind scroll arrows.
    void everyTabIsReachableWithoutScrolling()
    {
        AssistantFile f;
        // Declared before the window so that the window is built with the larger font and is gone
        // before the font object is. Against the usual 96 dots per inch, 100 is a factor of about
        // 1.04, so 1.1 covers it with some room.
        const LargerFont larger(1.1);
        frmSetupAssistant w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The walk passes step 4, Logs, and ends on step 5, Rankings, so both tab widgets have
        // been on display before they are measured.
        walkTo(w, 5);
        for (const char *name : {"tabLogs", "tabRankings"}) {
            const auto *tabs = child<QTabWidget>(w, QLatin1String(name));
            QVERIFY(tabs);
            const QTabBar &bar = *tabs->tabBar();
            // A tab that does not fit has a rectangle reaching beyond the bar's own, so
            // containment is checked tab by tab and a failure names the tab.
            for (int i = 0; i < bar.count(); ++i)
                QVERIFY2(bar.rect().contains(bar.tabRect(i)), qPrintable(bar.tabText(i)));
        }
        WindowGrabs::save(w, QStringLiteral("rankings-tabs"));
    }

    // The Reports step previews the first section (by section number) of the
    // clicked template, zooms in steps of ten within 10 to 200, and opens and
    // closes the larger view.
    void reportsStepPreviewsTheFirstSection()
    {
        AssistantFile f;
        frmSetupAssistant w;
        w.show();
        walkTo(w, 6);
        auto *reports = child<QListWidget>(w, "lstReports1");
        QCOMPARE(texts(reports), (QStringList{"Empty Report", "Workout Card"}));
        pick(w, "lstReports1", QStringLiteral("Workout Card"));
        // The reference is kept for the whole test: each preview is drawn into this same document,
        // so later checks read it again without a new search.
        const PrintDocument &small = *w.findChild<PrintDocument *>();
        QVERIFY(drawnText(small).contains(QStringLiteral("Power Snatch")));
        QVERIFY(!drawnText(small).contains(QStringLiteral("Again")));
        // A template without sections leaves the preview as it was.
        pick(w, "lstReports1", QStringLiteral("Empty Report"));
        QVERIFY(drawnText(small).contains(QStringLiteral("Power Snatch")));
        auto *zoom = child<QLabel>(w, "lblPreviewZoom");
        QCOMPARE(zoom->text(), QStringLiteral("30%"));
        // From 30 the first two clicks reach 20 and 10; the third must be held at 10.
        for (int i = 0; i < 3; ++i)
            click(w, "cmdPreviewZoomOut");
        QCOMPARE(zoom->text(), QStringLiteral("10%"));
        // From 10 it takes 19 clicks to reach 200, so the twentieth tests the upper bound.
        for (int i = 0; i < 20; ++i)
            click(w, "cmdPreviewZoomIn");
        QCOMPARE(zoom->text(), QStringLiteral("200%"));
        QCOMPARE(small.zoom(), 200);
        click(w, "cmdPreviewWindow");
        // The pointer is tested before it is used, as there is no larger view until the button
        // opens one. The same button closes it again, after which largerView() is null.
        QVERIFY(w.largerView() && w.largerView()->isVisible());
        QVERIFY(drawnText(w.largerView()->vspCardPreview()).contains(QStringLiteral("Bench")));
        click(w, "cmdPreviewWindow");
        QVERIFY(!w.largerView());
        // A ticked template stays ticked through Back and Next.
        reports->item(1)->setCheckState(Qt::Checked);
        click(w, "cmdBack");
        next(w);
        QCOMPARE(reports->item(1)->checkState(), Qt::Checked);
    }

    // Moving through the list with the keyboard previews each template it
    // lands on, as a click does.
    void reportsPreviewFollowsTheKeyboard()
    {
        AssistantFile f;
        frmSetupAssistant w;
        w.show();
        walkTo(w, 6);
        auto *reports = child<QListWidget>(w, "lstReports1");
        // Arriving at the step makes the first row current, and that template has no sections to
        // draw. The text found after the key press can therefore only come from moving to the
        // second row.
        QCOMPARE(reports->currentItem()->text(), QStringLiteral("Empty Report"));
        const PrintDocument &small = *w.findChild<PrintDocument *>();
        QVERIFY(!drawnText(small).contains(QStringLiteral("Power Snatch")));
        reports->setFocus();
        QTest::keyClick(reports, Qt::Key_Down);
        QCOMPARE(reports->currentItem()->text(), QStringLiteral("Workout Card"));
        QVERIFY(drawnText(small).contains(QStringLiteral("Power Snatch")));
    }

    // A ticked preset that one of the coach's own logs or rankings of the
    // same name displaces is named at Finish before anything is written: No
    // goes back to the step of the first one, Yes makes the own ones only.
    void finishNamesThePresetsOwnEntriesDisplace()
    {
        AssistantFile f;
        frmSetupAssistant w;
        w.show();
        walkTo(w, 4);
        // The own log and the own ranking below each take the name of a ticked preset, which gives
        // one clash of each kind.
        type(w, "txtLogNames0", QStringLiteral("Bench"));
        click(w, "chkLogs0"); // Bench
        next(w);
        click(w, "chkRankings0"); // Strength
        type(w, "txtRankingName", QStringLiteral("Strength"));
        child<QListWidget>(w, "lstLogs")
            ->findItems(QStringLiteral("Bench"), Qt::MatchExactly)
            .first()
            ->setSelected(true);
        click(w, "cmdAddRanking");
        walkTo(w, frmSetupAssistant::LastStep);
        // Messages from the walk are dropped, so that the count of one below stands for the
        // question of Finish alone. The answer is scripted first because the question is asked
        // while the click is still running.
        f.prompter.clear();
        f.prompter.scriptAnswer(Prompter::No);
        click(w, "cmdDone");
        QCOMPARE(f.prompter.shown().size(), 1);
        const QString text = f.prompter.shown().first().text;
        // Logs are named before rankings, so the first clash is the log, and No leads to step 4
        // where logs are entered. Nothing may have been written by then.
        QVERIFY(text.contains(QStringLiteral("\r\nBench (log)\r\nStrength (ranking)\r\n")));
        QVERIFY(text.contains(QStringLiteral("same name")));
        QCOMPARE(w.CurrentStep(), 4);
        QVERIFY(w.isVisible());
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), 0);

        // This walk starts from step 4 and so does not press Next on the Sport step, which would
        // clear the ticked presets. The same clash comes up again, this time answered with Yes.
        walkTo(w, frmSetupAssistant::LastStep);
        f.prompter.clear();
        f.prompter.scriptAnswer(Prompter::Yes);
        click(w, "cmdDone");
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const SportClass &sport = *Global()
                                       .AllPrograms()
                                       .Find(QStringLiteral("North High"))
                                       ->Sports()
                                       .Find(QStringLiteral("Football"));
        // The group "My Logs" marks the log made as the coach's own and not the preset.
        QCOMPARE(sport.FindSkill(QStringLiteral("Bench"))->Log->Description,
                 QStringLiteral("My Logs"));
        // One log was selected for the own ranking, hence one row.
        QCOMPARE(sport.FindComponent(QStringLiteral("Strength"))->RowCount(), 1);
    }

    // Esc closes the assistant on every step, the last one too, and writes
    // nothing; Enter on the last step does nothing.
    void escapeNeverFinishes()
    {
        AssistantFile f;
        frmSetupAssistant w;
        w.show();
        walkTo(w, frmSetupAssistant::LastStep);
        // Next is disabled on this step, so Return has no default button to press, and cmdDone,
        // which reads Finish here, must not step in for it.
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), 0);
    }

    // Next is the assistant's default button: on every step, Return in any
    // box or list moves on as Next would or does nothing; no other window
    // comes up, the assistant never finishes and nothing is written.
    void returnPressesOnlyNext()
    {
        AssistantFile f;
        const QString file = Global().CurrentDatabase->path();
        // Taken before the window exists and compared at the end, so that a write to any part of
        // the file shows and not just one to the Programs rows.
        const QByteArray stored = FileBytes::digest(file);
        frmSetupAssistant w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int step = 0; step <= frmSetupAssistant::LastStep; ++step) {
            // Does its own walk in place of walkTo because a team has to be named on step 7;
            // without one, step 8 would be skipped and its inputs never tried.
            while (w.CurrentStep() < step) {
                if (w.CurrentStep() == 1)
                    type(w, "txtProgramName", QStringLiteral("North High"));
                if (w.CurrentStep() == 2)
                    type(w, "txtSportName", QStringLiteral("Football"));
                if (w.CurrentStep() == 7)
                    type(w, "txtTeamName", QStringLiteral("Varsity"));
                next(w);
            }
            QCOMPARE(w.CurrentStep(), step);
            for (QWidget *input : ReturnKeyPresses::inputsOf(w)) {
                const ReturnKeyPresses::Press press = ReturnKeyPresses::pressIn(w, *input);
                QVERIFY2(press.opened.isEmpty() && !press.closed,
                         qPrintable(ReturnKeyPresses::describe({press})));
                // Two is the farthest a single Next can go: Return on step 7, before a team is
                // named, leads straight to 9.
                QVERIFY(w.CurrentStep() <= step + 2);
                // Back to the step under test, so that its next input gets its Return there too.
                while (w.CurrentStep() > step)
                    click(w, "cmdBack");
            }
        }
        for (const FakePrompter::Shown &box : f.prompter.shown())
            QCOMPARE(box.kind, QStringLiteral("warning")); // a step's check, from Next
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), 0);
        QCOMPARE(FileBytes::digest(file), stored);
    }

    // "Log Not Found": its texts and what OK and Cancel hand back.
    void missingLogDialog()
    {
        frmSkillNotFound dialog(QStringLiteral("Workout Card"), QStringLiteral("Bench"));
        QCOMPARE(child<QLabel>(dialog, "lblMessage")->text(),
                 QStringLiteral("The report you selected, Workout Card, contains a reference to "
                                "a log that does not exist.  The missing log is Bench."));
        QCOMPARE(child<QRadioButton>(dialog, "optCreate")->text(),
                 QStringLiteral("Option 1 - Create Bench from scratch.  Complete the following:"));
        QVERIFY(!child<QLineEdit>(dialog, "txtLogName")->isEnabled());
        // Pressed with nothing changed, which checks the defaults: option 1, direction 1 and the
        // starting colour. The dialog is not shown in this test, and each further OK stores the
        // choices afresh in answer().
        child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(dialog.answer().OptionSelected, 1);
        QCOMPARE(dialog.answer().DirectionSelected, qint16(1));
        QCOMPARE(dialog.answer().ColorSelected, 8421631);
        child<QRadioButton>(dialog, "optLess")->click();
        // Position 27 of the colour bar gives 16711680, the same pair the full walk below checks
        // on a log made by the assistant.
        child<QScrollBar>(dialog, "hscLineColor")->setValue(27);
        child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(dialog.answer().DirectionSelected, qint16(2));
        QCOMPARE(dialog.answer().ColorSelected, 16711680);
        child<QRadioButton>(dialog, "optLeave")->click();
        child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(dialog.answer().OptionSelected, 2);
        // A new dialog, since the first one already holds the answer of its last OK. After Cancel
        // the option is 0, which neither of the two choices uses.
        frmSkillNotFound cancelled(QStringLiteral("R"), QStringLiteral("L"));
        child<QPushButton>(cancelled, "cmdCancel")->click();
        QCOMPARE(cancelled.answer().OptionSelected, 0);
    }

    // A coach's walk through all ten steps, then Finish: the program, sport,
    // positions, logs, rankings, report template, team and athletes are made,
    // the missing log of the report through "Log Not Found".
    void walkThroughAllTenSteps()
    {
        AssistantFile f;
        // The sample names on the athletes step are drawn from these lists, so they are loaded
        // before that button is pressed.
        NameLists::load(QStringLiteral(":/names/lastnames.txt"),
                        QStringLiteral(":/names/firstnames.txt"));
        frmSetupAssistant w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto grab = [&w] {
            WindowGrabs::save(w, QStringLiteral("step%1").arg(w.CurrentStep()));
        };
        grab();
        next(w);
        type(w, "txtProgramName", QStringLiteral("North High"));
        grab();
        next(w);
        type(w, "txtSportName", QStringLiteral("Football"));
        grab();
        next(w);
        click(w, "cmdFootballPositions");
        // The boxes count from 0, so box 10 is the eleventh position, matching the eleven expected
        // after Finish.
        QCOMPARE(child<QLineEdit>(w, "txtPositionName10")->text(), QStringLiteral("K"));
        grab();
        next(w);
        click(w, "chkLogs0");
        click(w, "chkLogs1");
        child<QTabWidget>(w, "tabLogs")->setCurrentIndex(1);
        type(w, "txtLogNames0", QStringLiteral("Sprint"));
        // Direction and colour belong to row 0, the log "Sprint"; after Finish they are read back
        // from it as 2 and 16711680.
        click(w, "optLess0");
        child<QScrollBar>(w, "hscLineColor0")->setValue(27);
        grab();
        next(w);
        click(w, "chkRankings0"); // Strength
        child<QTabWidget>(w, "tabRankings")->setCurrentIndex(2);
        type(w, "txtRankingName", QStringLiteral("Power"));
        auto *logs = child<QListWidget>(w, "lstLogs");
        // Selects one own log and one preset, so the ranking "Power" has to come out with two
        // rows.
        logs->findItems(QStringLiteral("Sprint"), Qt::MatchExactly).first()->setSelected(true);
        logs->findItems(QStringLiteral("Bench"), Qt::MatchExactly).first()->setSelected(true);
        click(w, "cmdAddRanking");
        grab();
        next(w);
        pick(w, "lstReports1", QStringLiteral("Workout Card"));
        child<QListWidget>(w, "lstReports1")->currentItem()->setCheckState(Qt::Checked);
        grab();
        next(w);
        type(w, "txtTeamName", QStringLiteral("Varsity"));
        grab();
        next(w);
        // The blanks around the name are there to be trimmed: after Finish the athlete is looked
        // up as "Ann Lee". That look-up also requires the sample names to leave this filled row as
        // it is.
        type(w, "txtFirstName0", QStringLiteral("  Ann "));
        type(w, "txtLastName0", QStringLiteral("Lee"));
        click(w, "cmdSampleNames");
        // The sample names are drawn at random and may come out twice; an
        // athlete whose name the team already has is not added again.
        QSet<QString> names;
        for (int i = 0; i < SetupChoices::AthleteRows; ++i) {
            // Rebuilds the rule for who counts as an athlete: both names present after trimming,
            // compared without regard to case. "Ann Lee" and "ann lee" in two rows would count
            // once.
            const QString first =
                child<QLineEdit>(w, QStringLiteral("txtFirstName%1").arg(i))->text().trimmed();
            const QString last =
                child<QLineEdit>(w, QStringLiteral("txtLastName%1").arg(i))->text().trimmed();
            if (!first.isEmpty() && !last.isEmpty())
                names.insert((first + QLatin1Char(' ') + last).toLower());
        }
        grab();
        next(w);
        QCOMPARE(w.CurrentStep(), 9);
        grab();
        f.prompter.scriptAnswer(Prompter::Yes); // "Missing Logs" of the report
        QStringList asked;
        // Armed before the click on Finish, because the dialog opens and has to be answered inside
        // that click. OK is pressed on its defaults, which means creating the log.
        DialogDriver::whenShown<frmSkillNotFound>([&asked](frmSkillNotFound &dialog) {
            asked << dialog.findChild<QLabel *>(QStringLiteral("lblMessage"))->text();
            WindowGrabs::save(dialog, QStringLiteral("lognotfound"));
            dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        click(w, "cmdDone");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // One dialog for one missing log, Power Snatch, which must then exist in the sport.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(QStringLiteral("The missing log is Power Snatch.")));

        const SportClass &sport = *Global()
                                       .AllPrograms()
                                       .Find(QStringLiteral("North High"))
                                       ->Sports()
                                       .Find(QStringLiteral("Football"));
        QCOMPARE(sport.Positions().Count(), 11);
        QCOMPARE(sport.FindSkill(QStringLiteral("Sprint"))->LineColor, 16711680);
        QCOMPARE(sport.FindSkill(QStringLiteral("Sprint"))->ImprovementDirection, qint16(2));
        QVERIFY(sport.FindSkill(QStringLiteral("Power Snatch")));
        QVERIFY(sport.FindComponent(QStringLiteral("Strength")));
        QCOMPARE(sport.FindComponent(QStringLiteral("Power"))->RowCount(), 2);
        QVERIFY(sport.Workouts().Find(QStringLiteral("Workout Card")));
        const TeamClass &team = *sport.FindTeam(QStringLiteral("Varsity"));
        QVERIFY(team.Athletes().Find(QStringLiteral("Ann Lee")));
        // The rows that repeat a name are not counted, so this holds whichever sample names were
        // drawn.
        QCOMPARE(team.Athletes().Count(), names.size());
        // With names loaded the set needs more than one entry, so the sample button must have
        // added someone; with empty lists Ann Lee alone is enough.
        QVERIFY(names.size() > (Global().FirstNames.isEmpty() ? 0 : 1));
        // The tree shows them.
        QVERIFY(f.tree.nodes.contains(team.Node));
        // The model's collections count their items from 1.
        QVERIFY(f.tree.nodes.contains(sport.Workouts().Item(1)->Node));
    }

    // On a new file the Reports step offers the report templates the file
    // carries and previews each; Finish copies them, and filled for the
    // team's athletes every tag shows a value.
    void newFileReportsPreviewCopyAndFillForTheTeam()
    {
        NewFile f;
        frmSetupAssistant w;
        w.show();
        walkTo(w, 4);
        click(w, "chkLogs0"); // Bench
        walkTo(w, 6);
        auto *reports = child<QListWidget>(w, "lstReports1");
        QCOMPARE(texts(reports), (QStringList{"Athlete Testing Card", "Strength Workout Card",
                                              "Team Testing Results"}));
        const PrintDocument &small = *w.findChild<PrintDocument *>();
        // In the order of the list checked above, as each text is matched to its template by row
        // number.
        const QStringList previewed{"Testing card of", "Week 4", "Strength Rank"};
        for (int row = 0; row < reports->count(); ++row) {
            pick(w, "lstReports1", reports->item(row)->text());
            // Reads with allText, since the text looked for may stand in a plain text or a grid
            // cell, which drawnText passes over.
            QVERIFY2(allText(small).contains(previewed.at(row)), qPrintable(allText(small)));
            reports->item(row)->setCheckState(Qt::Checked);
        }
        WindowGrabs::save(w, QStringLiteral("newfilereports"));
        next(w);
        type(w, "txtTeamName", QStringLiteral("Varsity"));
        next(w);
        type(w, "txtFirstName0", QStringLiteral("Ann"));
        type(w, "txtLastName0", QStringLiteral("Lee"));
        next(w);
        // Lined up before the click, as Finish asks its questions while the click runs.
        for (int i = 0; i < 3; ++i)
            f.prompter.scriptAnswer(Prompter::Yes);
        click(w, "cmdDone");
        QCOMPARE(w.result(), int(QDialog::Accepted));

        SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        TeamClass &team = *sport.FindTeam(QStringLiteral("Varsity"));
        AthleteClass &ann = *team.Athletes().Item(1);
        // Gives the athlete a book for each log and a sheet for each skill in it. The values below
        // are added through GetSheet, whose result is used at once, so the sheets have to exist
        // first.
        for (LogClass &log : sport.Logs()) {
            BookClass &book = ann.Books().Add(log, 0);
            for (SkillClass &skill : log.Skills())
                book.Sheets().Add(skill, 0);
        }
        const auto logged = [&](const char *name, float value, const QDate &date) {
            // A failed check in here leaves only the lambda; the test goes on with the failure
            // recorded.
            QVERIFY(ann.GetSheet(sport.FindSkill(QLatin1String(name))->ID)
                        ->AddTargetToHistory2(value, date));
        };
        // The better value is the older one, so latest and best differ: the card has to read
        // "Bench:  215   (best 225)". With rising values a mix-up of the two would go unseen.
        logged("Bench", 225, QDate(2026, 3, 2));
        logged("Bench", 215, QDate(2026, 4, 6));
        logged("Squat", 305, QDate(2026, 4, 6));

        // Each report template draws a document of its own.
        QString text;
        for (const WorkoutClass &workout : sport.Workouts()) {
            WorkoutCardsRequest request;
            request.team = &team;
            request.athleteIDs << ann.ID;
            request.workoutIDs << workout.ID;
            PrintDocument document;
            // The texts of the documents are gathered in one string, so the checks below hold for
            // the templates together, not for each one.
            QCOMPARE(PrintWorkoutCards(request, {&document}), WorkoutCardsOutcome::Done);
            text += allText(document);
        }
        for (const char *shown :
             {"Ann Lee", "Varsity", "Bench:  215   (best 225)", "180", "Team Testing Results"})
            QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(shown + (u"\n" + text)));
        // A tag that was not filled in would leave its opening characters in the drawn text.
        // "&lt;" is the HTML form of "<" and catches an opener that was escaped on the way.
        for (const char *opener : {"[[", "((", "<<", "&lt;"})
            QVERIFY2(!text.contains(QLatin1String(opener)), qPrintable(text));
    }
};

// Supplies main() with an application object and runs the slots above. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestFrmSetupAssistant)
#include "tst_frmsetupassistant.moc"
