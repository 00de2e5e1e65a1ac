/*
 * Drives the log data editor and the move window through real key presses and button clicks, from
 * the main window down to the stored values. Window sets up two athletes with one log value each
 * and gives access to the buttons and the stored log. A test first registers with DialogDriver
 * what to do when a dialog appears and scripts the answers to questions, then clicks the button
 * that opens the dialog. The registered code types, applies and closes; the checks after the click
 * look at the stored log, the messages shown and the trace. The access level, the tree and the
 * progress sink are shared global state, which cleanup() resets.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "common/ProgressSink.h"
#include "engine/FileInUseText.h"
#include "logentry/ui/LogDateDialogs.h"
#include "logentry/ui/frmEditLogAdvanced.h"
#include "logentry/ui/frmEditLogData.h"
#include "logentry/ui/frmMoveLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/rankings/ReadingClass.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/FileBytes.h"
#include "support/OtherProgram.h"
#include "support/RegionalSettings.h"
#include "support/ReturnKeyPresses.h"
#include "views/ViewGrid.h"
#include "views/ui/ViewGridView.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate Jan5(2026, 1, 5);
const QDate Feb5(2026, 2, 5);

// The main window over the rankings fixture, with Bench Press History for
// Varsity (Ann 100 on Jan 5, Bo 120 on Feb 5) and the team's "Logs" node
// selected.
struct Window
{
    // Members are built in this order and destroyed in reverse, so the fixture is there before the
    // main window and outlives it.
    RankingsFixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        // The editor refuses to open without edit rights, so this is set for all tests; the one on
        // access lowers it again afterwards.
        Global().AccessLevel = AccessLevels::Full;
        f.power->EditRow(2, ComponentRow{}); // Bench Press alone
        // One value for each athlete on different dates gives the editor two columns, with Bo
        // empty on Jan 5 and Ann empty on Feb 5.
        f.ann().GetSheet(f.bench->ID)->AddTargetToHistory(100, false, false, Jan5, false);
        bo().GetSheet(f.bench->ID)->AddTargetToHistory(120, false, false, Feb5, false);
        NavigationTreeSink &tree = Global().tree();
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        // The fixture has collected its nodes in a fake tree; they are copied into the real one in
        // the order they were added, below a root node that has to exist first. The Logs node can
        // be selected only after this.
        for (const QString &key : f.tree.order) {
            const FakeTreeSink::Node &node = f.tree.nodes.value(key);
            tree.addNode(key, node.parentKey, node.text, node.image);
        }
        window.tree().SelectNode(f.varsity->NodeLogs);
    }
    AthleteClass &bo() const { return *f.varsity->Athletes().Item(2); }
    QPushButton *button(const char *name) const
    {
        return window.detailPanes().findChild<QPushButton *>(QLatin1String(name));
    }
    // Returns the stored value as text, with " X" added for a bad test, for example "120 X". The
    // grid puts its X in front, so the two forms must not be mixed up in a comparison.
    QString value(const AthleteClass &athlete, const QDate &date) const
    {
        const auto rows = athlete.GetSheet(f.bench->ID)->GetLogDataForDate(date);
        // No entry on that date gives an empty string, which differs from a stored "0".
        if (!rows)
            return QString();
        // QString::number() writes six significant digits, so a float holding 4.84 comes out as
        // "4.84" without the tail of its binary form.
        return QString::number(rows->value(QStringLiteral("HistoryValue")).toFloat()) +
               (rows->value(QStringLiteral("HistoryBadTest")).toBool() ? QStringLiteral(" X")
                                                                       : QString());
    }
};

// Notes, when a recalculation shows its progress, whether the editor's grid
// and buttons would take input.
class InputProbe final : public ProgressSink
{
public:
    // Notes false when both the button and the grid are disabled, and also when the active modal
    // window is not an editor with these two widgets. The length of the list tells how often
    // progress began.
    void begin(const QString &, int) override
    {
        const QWidget *editor = QApplication::activeModalWidget();
        const auto *apply = editor ? editor->findChild<QPushButton *>("cmdSaveChanges") : nullptr;
        const auto *grid = editor ? editor->findChild<QTableView *>("flxLogData") : nullptr;
        inputTaken.append(apply && grid && (apply->isEnabled() || grid->isEnabled()));
    }
    void setValue(int) override {}
    void end() override {}
    QList<bool> inputTaken;
};

// This is the table view that takes the keys. The edit state behind it, with cell texts and
// pending changes, is editor.grid().
QTableView &gridOf(frmEditLogData &editor)
{
    return *editor.findChild<QTableView *>(QStringLiteral("flxLogData"));
}

// The work a list view spends on its rows: every row it measures, and the
// rows it holds each time a layout changes its scroll range (a layout places
// every row).
class RowWork final : public QStyledItemDelegate
{
public:
    // Installs itself on the list, which does not take ownership of a delegate. Whoever creates a
    // RowWork must take it off again before it goes out of scope while the list lives on.
    explicit RowWork(QListView &list)
    {
        list.setItemDelegate(this);
        // Adds the full row count at each change of the range. A list laid out again after every
        // new line would thus count 1 + 2 + 3 and so on, which grows with the square of the lines.
        connect(list.verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this, &list] { laidOut += list.model()->rowCount(); });
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // Mutable because sizeHint() is const in the base class and still has to count.
    mutable qint64 measured = 0;
    qint64 laidOut = 0;
};

} // namespace

// The log data editor driven by the keyboard from the main window's
// "Edit Log Entries..." button, and "Move Log Data...".
class tst_frmEditLogData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. The test's Window is a local
    // and is already gone by then.
    void cleanup() { Global().reset(); }

    void typedCellsAreAppliedAndRanked()
    {
        Window w;
        // Starts as false and is set inside the callback, so the test fails if no editor comes up.
        // A failed check in the callback returns from the lambda alone, not from the test.
        bool applied = false;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            QCOMPARE(
                editor.findChild<QTreeWidget *>(QStringLiteral("lstLogs"))->topLevelItemCount(), 2);
            QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("1/5/26"));
            QCOMPARE(editor.focusWidget(), &grid);            // typing needs no click first
            // Return moves down a row, so the next entry lands on Bo. 180!6 becomes 180 * 36 / 31,
            // which is 209.
            QTest::keyClicks(&grid, QStringLiteral("180!6")); // Ann, Jan 5
            QTest::keyClick(&grid, Qt::Key_Return);           // converted on leaving
            QCOMPARE(editor.grid().cell(0, 0).text(), QStringLiteral("209"));
            QTest::keyClicks(&grid, QStringLiteral("150")); // Bo, Jan 5
            QTest::keyClick(&grid, Qt::Key_Right);
            QTest::keyClicks(&grid, QStringLiteral("7"));
            QTest::keyClick(&grid, Qt::Key_Escape); // the grid's, not the window's
            QVERIFY(editor.isVisible());
            QTest::keyClick(&grid, Qt::Key_I); // Bo's 120 on Feb 5 ignored
            QCOMPARE(editor.grid().cell(1, 1).text(), QStringLiteral("X 120"));
            DialogDriver::click(editor, "cmdSaveChanges");
            applied = editor.RefreshRequested();
            QVERIFY(!editor.grid().ChangesPending());
            QVERIFY(editor.findChild<QListWidget *>(QStringLiteral("lstTrace"))->count() > 0);
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QVERIFY(applied);
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("209"));
        QCOMPARE(w.value(w.bo(), Jan5), QStringLiteral("150"));
        QCOMPARE(w.value(w.bo(), Feb5), QStringLiteral("120 X"));
        // Apply has to recalculate the rankings too, not just store the values.
        QVERIFY(!w.f.power->RecalcNeeded);
        // Before the edit Bo led with 120 against 100. Now Ann has 209 and Bo's highest is 150, so
        // she ranks first.
        QCOMPARE(w.f.ann().GetReading(w.f.power->ID)->TeamRank, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Another program holding the file refuses Apply in the program's words;
    // the grid keeps what was typed, and Apply again, the file free, stores it.
    void applyRefusedByAnotherProgramKeepsTheTypedValues()
    {
        Window w;
        OtherProgram other(w.f.db.path());
        // What the editor shows during the refusal is copied out here and compared after it has
        // closed.
        QString kept;
        bool pendingAfterRefusal = false;
        QString storedWhileHeld;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            QTest::keyClicks(&grid, QStringLiteral("180")); // Ann, Jan 5
            QTest::keyClick(&grid, Qt::Key_Return);
            // The hold begins after the typing and right before Apply, so it is the saving that
            // meets the busy file.
            other.hold(OtherProgram::Hold::Write);
            DialogDriver::click(editor, "cmdSaveChanges");
            kept = editor.grid().cell(0, 0).text();
            pendingAfterRefusal = editor.grid().ChangesPending();
            storedWhileHeld = w.value(w.f.ann(), Jan5);
            // Has to come before the second Apply, which would otherwise be refused like the
            // first.
            other.release();
            DialogDriver::click(editor, "cmdSaveChanges");
            QVERIFY(!editor.grid().ChangesPending());
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();

        // One message for two clicks on Apply: the second one went through without a word.
        QCOMPARE(w.prompter.shown().size(), 1);
        QCOMPARE(w.prompter.shown().first().text, DbErrors::fileInUseText());
        QCOMPARE(kept, QStringLiteral("180"));
        QVERIFY(pendingAfterRefusal);
        QCOMPARE(storedWhileHeld, QStringLiteral("100"));
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("180"));
        // Counts the rows in the file itself. Exactly one shows that the refused attempt and the
        // repeated one did not store the value twice.
        QCOMPARE(
            OrganisationFile::rows(QStringLiteral("History"), QStringLiteral("HistoryValue = 180")),
            1);
    }

    // Under German settings the numeric keypad's decimal key gives a comma.
    void aDecimalCommaIsStoredAsTheDecimalPoint()
    {
        // Set before the main window is created, so that the editor and its grid work under German
        // settings from the start.
        const RegionalSettings german(QStringLiteral("de_DE"));
        Window w;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            QTest::keyClicks(&grid, QStringLiteral("4,84")); // Ann, Jan 5
            QTest::keyClick(&grid, Qt::Key_Return);
            QTest::keyClicks(&grid, QStringLiteral("102")); // Bo, Jan 5
            // Ann's comma came from the main keyboard; this one carries the keypad modifier. Both
            // must end up as a decimal point, here in 102.5.
            QTest::keyClick(&grid, ',', Qt::KeypadModifier);
            QTest::keyClick(&grid, '5', Qt::KeypadModifier);
            QTest::keyClick(&grid, Qt::Key_Return);
            QCOMPARE(editor.grid().cell(0, 0).text(), QStringLiteral("4.84"));
            DialogDriver::click(editor, "cmdSaveChanges");
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("4.84"));
        QCOMPARE(w.value(w.bo(), Jan5), QStringLiteral("102.5"));
    }

    void applyingThousandsOfCellsTracesEveryLineInWorkOfTheirNumber_data()
    {
        QTest::addColumn<int>("dates");
        // The grid ends up with 2 * (dates + 1) filled cells: two athletes with the added dates
        // and the one value Window gave each of them. So 124 gives 250, 249 gives 500 and 499
        // gives 1,000.
        QTest::newRow("250 cells") << 124;
        QTest::newRow("500 cells") << 249;
        QTest::newRow("1,000 cells") << 499;
    }

    // "Set all Retest flags" over the team's dates, then "Apply Changes":
    // the trace list gets every line, and the rows it lays out and measures
    // grow with the lines, not with their square.
    void applyingThousandsOfCellsTracesEveryLineInWorkOfTheirNumber()
    {
        QFETCH(int, dates);
        Window w;
        Database &db = *Global().CurrentDatabase;
        // Writes the rows straight into the table, before the editor opens. The dates run from
        // January 2, 2020, at most into May 2021, so they cannot meet the two from 2026. Both
        // athletes get the same dates and share the columns.
        for (const AthleteClass *athlete : {&w.f.ann(), &w.bo()})
            db.execute(
                QStringLiteral("WITH RECURSIVE day(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM day "
                               "WHERE n < ?) INSERT INTO History (HistorySheetID, HistoryDate, "
                               "HistoryValue, HistoryBadTest, HistoryNeedRetest) SELECT ?, "
                               "date('2020-01-01', '+' || n || ' days'), 100 + n, 0, 0 FROM day"),
                {dates, athlete->GetSheet(w.f.bench->ID)->ID});
        w.prompter.scriptAnswer(Prompter::Yes); // "Are you sure?" of the bulk change
        int cells = 0;
        QStringList shown;
        qsizetype lines = 0;
        qint64 laidOut = 0;
        qint64 measured = 0;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            auto &trace = *editor.findChild<QListWidget *>(QStringLiteral("lstTrace"));
            // Attached before the bulk change and Apply, so that the whole growth of the trace is
            // counted.
            RowWork work(trace);
            // The inner dialog's steps are registered before the click on Advanced that opens it.
            DialogDriver::whenShown<frmEditLogAdvanced>([](frmEditLogAdvanced &dialog) {
                dialog.findChild<QRadioButton *>(QStringLiteral("optSetRetest"))->click();
                DialogDriver::click(dialog, "cmdExecute");
                DialogDriver::click(dialog, "cmdExit");
            });
            DialogDriver::click(editor, "cmdAdvanced");
            cells = int(editor.grid().changedCells().size());
            DialogDriver::click(editor, "cmdSaveChanges");
            // The texts are copied while the editor is open, since the list belongs to it.
            for (int i = 0; i < trace.count(); ++i)
                shown.append(trace.item(i)->text());
            lines = shown.size();
            // The counts are read before the delegate is removed, as removing it can make the list
            // lay out its rows once more.
            laidOut = work.laidOut;
            measured = work.measured;
            // The delegate is a local of this callback and the list does not own it, so it is
            // taken off before it goes out of scope.
            trace.setItemDelegate(nullptr);
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QCOMPARE(cells, 2 * (dates + 1));
        QCOMPARE(OrganisationFile::rows(QStringLiteral("History"),
                                        QStringLiteral("HistoryNeedRetest = 1")),
                 cells);
        // Makes sure that there is enough trace to measure: 250 cells must give more than 1,500
        // lines. It also guarantees that the list is not empty when its last line is read next.
        QVERIFY2(lines > 6 * cells, qPrintable(QString::number(lines)));
        QVERIFY(shown.constLast().startsWith(QStringLiteral("...Ranking update for SkillID ")));
        // The list's lines stand in "tracelog.txt" in the same order, among
        // the lines the ranking calculation writes there alone.
        QFile file(w.f.home.file(QStringLiteral("tracelog.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList logged =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Walks through the file once and moves on in the list at each match. Other lines in
        // between are skipped, but a missing or swapped line would stop the count short of the
        // total.
        qsizetype found = 0;
        for (const QString &line : logged)
            if (found < shown.size() && line == shown.at(found))
                ++found;
        QCOMPARE(found, lines);
        // For 1,500 lines this allows 6,000 rows. A new layout after each line would come to about
        // 1.1 million.
        QVERIFY2(
            laidOut <= 4 * lines,
            qPrintable(QStringLiteral("%1 rows laid out for %2 lines").arg(laidOut).arg(lines)));
        // On average a row may be measured once at most, so adding a line must not measure the
        // earlier ones again.
        QVERIFY2(
            measured <= lines,
            qPrintable(QStringLiteral("%1 rows measured for %2 lines").arg(measured).arg(lines)));
    }

    // Under British settings a comma groups thousands: between decimals it is
    // an invalid entry, and nothing is saved.
    void aCommaBetweenDecimalsIsAnInvalidEntry()
    {
        const RegionalSettings british(QStringLiteral("en_GB"));
        Window w;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            QTest::keyClicks(&grid, QStringLiteral("4,84")); // Ann, Jan 5
            QTest::keyClick(&grid, Qt::Key_Return);
            QCOMPARE(editor.grid().cell(0, 0).text(), QStringLiteral("4,84"));
            DialogDriver::click(editor, "cmdSaveChanges");
            // Checked before the last message is read, since constLast() needs a list that is not
            // empty.
            QVERIFY(!w.prompter.shown().isEmpty());
            QVERIFY2(w.prompter.shown().constLast().text.contains(QStringLiteral("invalid entry")),
                     qPrintable(w.prompter.shown().constLast().text));
            // The refused Apply has left the change pending, so Done asks about it. No drops the
            // edit and lets the editor close.
            w.prompter.scriptAnswer(Prompter::No); // to the unsaved-changes question
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("100"));
    }

    void dateCommandsSettleEditsFirstAndApplyBlocksInput()
    {
        Window w;
        InputProbe probe;
        Global().setProgress(&probe);
        // Meant for the question that Delete Date raises. Apply, clicked later, asks nothing,
        // which the single message counted below confirms.
        w.prompter.scriptAnswer(Prompter::Cancel); // to the unsaved-changes question
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            grid.setFocus();
            QTest::keyClicks(&grid, QStringLiteral("140"));
            // The 140 is still being typed when the button is clicked. Cancel must keep both the
            // column and the text.
            DialogDriver::click(editor, "cmdDeleteDate"); // asks, and stops on Cancel
            QCOMPARE(editor.grid().cell(0, 0).text(), QStringLiteral("140"));
            DialogDriver::click(editor, "cmdSaveChanges");
            // Input was blocked during the recalculation, so the button has to be usable again
            // once Apply is done.
            QVERIFY(editor.findChild<QPushButton *>("cmdSaveChanges")->isEnabled());
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        // The probe is a local of this test, so the global pointer to it is cleared before it
        // goes.
        Global().setProgress(nullptr);
        QCOMPARE(w.prompter.shown().size(), 1);
        // The cells counted, then the one template recalculated once.
        QCOMPARE(probe.inputTaken, (QList<bool>{false, false}));
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("140"));
    }

    void aNewDateColumnTakesTypedValuesAndBulkChanges()
    {
        Window w;
        // Later than both dates in the log, so the new column comes last, at index 2, and becomes
        // the current one.
        const QDate Mar1(2026, 3, 1);
        w.prompter.scriptAnswer(Prompter::Yes); // "Are you sure?" of the bulk change
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            DialogDriver::whenShown<frmNewDate>([&](frmNewDate &dialog) {
                dialog.findChild<QDateEdit *>(QStringLiteral("dtpNewDate"))->setDate(Mar1);
                DialogDriver::click(dialog, "cmdOK");
            });
            DialogDriver::click(editor, "cmdNewDate");
            QCOMPARE(editor.grid().columnCount(), 3);
            QCOMPARE(grid.currentIndex().column(), 2);
            grid.setFocus();
            QTest::keyClicks(&grid, QStringLiteral("111"));
            QTest::keyClick(&grid, Qt::Key_Return);
            // No Return follows, so Bo's 111 is still being typed when the bulk change starts. It
            // has to be settled first, or it would be missed and stored as 111.
            QTest::keyClicks(&grid, QStringLiteral("111"));
            DialogDriver::whenShown<frmEditLogAdvanced>([](frmEditLogAdvanced &dialog) {
                DialogDriver::type(dialog, "txtChangeFrom", QStringLiteral("111"));
                DialogDriver::type(dialog, "txtChangeTo", QStringLiteral("112"));
                DialogDriver::click(dialog, "cmdExecute");
                DialogDriver::click(dialog, "cmdExit");
            });
            DialogDriver::click(editor, "cmdAdvanced");
            DialogDriver::click(editor, "cmdSaveChanges");
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QCOMPARE(w.prompter.shown().last().text, QStringLiteral("Changes have been made."));
        // Both values were typed as 111, so 112 shows that the bulk change reached them before
        // Apply stored them.
        QCOMPARE(w.value(w.f.ann(), Mar1), QStringLiteral("112"));
        QCOMPARE(w.value(w.bo(), Mar1), QStringLiteral("112"));
    }

    void closingWithPendingChangesAsks()
    {
        Window w;
        // Answers are used up in the order they are scripted, one for each question that the steps
        // below raise.
        w.prompter.scriptAnswer(Prompter::Cancel); // another log: stays on this one
        w.prompter.scriptAnswer(Prompter::Cancel); // closing: stays open
        w.prompter.scriptAnswer(Prompter::No);     // closes, dropping the edit
        bool stayedOpen = false;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            QTableView &grid = gridOf(editor);
            grid.setFocus();
            QTest::keyClicks(&grid, QStringLiteral("99"));
            auto *logs = editor.findChild<QTreeWidget *>(QStringLiteral("lstLogs"));
            // Choosing the second log raises the question. On Cancel the selection must jump back
            // to the first one, or the list would name another log than the grid shows.
            logs->setCurrentItem(logs->topLevelItem(1));
            QCOMPARE(logs->indexOfTopLevelItem(logs->currentItem()), 0);
            QCOMPARE(editor.CurrentSkillID(), w.f.bench->ID);
            QCOMPARE(editor.grid().cell(0, 0).text(), QStringLiteral("99"));
            DialogDriver::click(editor, "cmdDone");
            // Noted between the two clicks on Done, since the second one closes the editor.
            stayedOpen = editor.isVisible();
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QVERIFY(stayedOpen);
        QCOMPARE(w.prompter.shown().size(), 3);
        QVERIFY(w.prompter.shown().at(0).text.startsWith(
            QStringLiteral("The changes you made to Strength - Bench Press have not been saved.")));
        QCOMPARE(w.value(w.f.ann(), Jan5), QStringLiteral("100"));
    }

    void theEditorNeedsEditRights()
    {
        Window w;
        // Has to follow Window, whose constructor grants full access.
        Global().AccessLevel = AccessLevels::ViewAll;
        // No callback is registered for an editor, because the click must end with a message
        // alone.
        w.button("cmdEditLogEntries")->click(); // a box says no; no editor comes up
        QCOMPARE(w.prompter.shown().size(), 1);
        QCOMPARE(w.prompter.shown().at(0).title, QStringLiteral("Access Denied"));
    }

    void moveLogDataCopiesTheChosenLog()
    {
        Window w;
        DialogDriver::whenShown<frmMoveLogData>([](frmMoveLogData &window) {
            auto *from = window.findChild<QListWidget *>(QStringLiteral("lstMoveFrom"));
            auto *to = window.findChild<QListWidget *>(QStringLiteral("lstMoveTo"));
            // Gives the message about the source log and must leave the window open, as the steps
            // below go on in it. After both choices the same button works without another message.
            DialogDriver::click(window, "cmdMoveData"); // nothing chosen yet
            from->setCurrentRow(0);                     // Bench Press
            to->setCurrentRow(1);                       // 40-Yard Dash
            DialogDriver::click(window, "cmdMoveData");
            DialogDriver::click(window, "cnmDone");
        });
        w.button("cmdMoveLogData")->click();
        QCOMPARE(w.prompter.shown().size(), 1);
        QCOMPARE(w.prompter.shown().at(0).text, QStringLiteral("Select a source log."));
        // Ann's 100 came from Bench Press and now stands in the log for the dash.
        QCOMPARE(w.f.ann().GetSheet(w.f.dash->ID)->GetLogValue(), 100.0f);
    }

    void aDoubleClickOnAnAthletesRankingCellOpensTheEditorForHim()
    {
        Window w;
        w.window.tree().SelectNode(w.f.varsity->NodeRankings);
        ViewGridView *quickView = w.window.detailPanes().grid(QStringLiteral("flxQuickView"));
        const ViewGrid &grid = quickView->grid();
        // Starts below the heading rows and looks for Bo by the athlete ID kept with each row, so
        // the test does not depend on how the ranking sorts.
        int row = grid.fixedRows();
        while (row < grid.rowCount() && grid.rowData(row).toInt() != w.bo().ID)
            ++row;
        // Without this a missing athlete would leave the row number past the end of the grid.
        QVERIFY(row < grid.rowCount());
        QList<int> shown;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            for (int r = 0; r < editor.grid().rowCount(); ++r)
                shown.append(editor.grid().row(r).athleteID);
            DialogDriver::click(editor, "cmdDone");
        });
        quickView->setCurrentCell(row, 1);
        // The signal is sent directly, with no mouse involved. Column 1 is a ranking cell, not the
        // name column.
        Q_EMIT quickView->cellDoubleClicked(row, 1);
        // The list must hold Bo alone: opened from an athlete's row, the editor leaves out the
        // rest of the team.
        QCOMPARE(shown, QList<int>{w.bo().ID});
        // The heading rows and the name column open the editors of what they
        // name; the QuickView's mouse tests cover them.
    }

    // The editor has no default button: Return in any box or list opens no
    // dialog, applies nothing and leaves the editor open.
    void returnPressesNoButton()
    {
        Window w;
        const QString file = Global().CurrentDatabase->path();
        // Taken after Window has entered its log values, so a later difference can come only from
        // the editor.
        const QByteArray stored = FileBytes::digest(file);
        QList<ReturnKeyPresses::Press> presses;
        bool edited = false;
        DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &editor) {
            // Return goes to the inputs one after another, and what it sets off is collected. An
            // empty list is the wanted result, and a failure prints what was pressed.
            presses = ReturnKeyPresses::pressInEveryInput(editor);
            edited = editor.grid().ChangesPending();
            DialogDriver::click(editor, "cmdDone");
        });
        w.button("cmdEditLogEntries")->click();
        QVERIFY2(presses.isEmpty(), qPrintable(ReturnKeyPresses::describe(presses)));
        QVERIFY(!edited);
        QVERIFY(w.prompter.shown().isEmpty());
        // Compares the whole file and not just the log values, so a write anywhere else in it
        // would show as well.
        QCOMPARE(FileBytes::digest(file), stored);
    }
};

// These tests need real widgets and key events, so they run with a full QApplication.
QTEST_MAIN(tst_frmEditLogData)
#include "tst_frmeditlogdata.moc"
