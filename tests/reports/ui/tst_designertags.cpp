/*
 * Drives the log, ranking and special tag dialogs through their widgets, checks the tag text they
 * produce, and then uses the same dialogs from an open designer window. The first half sets
 * options or public input fields on a dialog, presses OK or Cancel and reads the result fields;
 * composed log and ranking tags are also parsed and written again to prove the round trip. The
 * second half inserts, edits and deletes tags in a rich-text box and a grid cell. Each test builds
 * its own fixture, so none depends on another. Answers and dialog handlers must be queued before
 * the click or key that needs them.
 */
#include "model/reports/TagsFixture.h"
#include "reports/ui/OpenDesigner.h"

#include "model/reports/LogTag.h"
#include "model/reports/RankingTag.h"
#include "model/reports/TokenTag.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ui/frmExtendedToken.h"
#include "reports/ui/frmLogToken.h"
#include "reports/ui/frmRankingToken.h"
#include "support/DialogDriver.h"
#include "support/WindowGrabs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Searches the whole widget tree by object name and type. T may be a base class, which is how
// radio buttons are found as QAbstractButton. A missing child ends the run through qFatal, so
// callers can use the reference without a null check.
template <typename T> T &child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return *found;
}

// Needs exactly one row with this exact text, so a missing or duplicated row is recorded as a
// failure. By default QVERIFY2 returns from this helper alone: the calling test carries on with
// its next statement, and later checks may fail as a consequence.
void selectRow(QListWidget &list, const QString &text)
{
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    list.setCurrentItem(found.first());
}

// The Tokens rows of a converted file, in the order the designer offers them.
void addTokenRows(Database &db)
{
    // The tokens are copied into a vector because they have to be sorted by their order field
    // before insertion. The rows then go in by ascending TokenOrder.
    const auto tokens = SpecialTagTokens();
    std::vector<SpecialTagToken> offered(tokens.begin(), tokens.end());
    std::sort(offered.begin(), offered.end(),
              [](const SpecialTagToken &a, const SpecialTagToken &b) { return a.order < b.order; });
    for (const SpecialTagToken &token : offered)
        db.execute(
            QStringLiteral("INSERT INTO Tokens (TokenDescription, TokenTag, TokenOrder) "
                           "VALUES (?, ?, ?)"),
            {QString::fromLatin1(token.description), QString::fromLatin1(token.tag), token.order});
}

// The names ParseLogTag receives to recognise the skill at the start of a tag. One of them,
// 40-Yard Dash, contains a '-', which is also the sign for a minus adjustment.
QStringList skillNames(const TagsFixture &f)
{
    return {f.bench->Description, f.dash->Description};
}

// Clicks a rich-text box where its caret lands before the character at the position.
void clickAt(RichTextBox &box, int position)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    // The caret rectangle is in viewport coordinates, so the click goes to the viewport and not to
    // the box. One pixel to the right of the caret is still in the near half of the character that
    // follows, so the caret lands before it.
    const QRect place = box.cursorRect(cursor);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, place.center() + QPoint(1, 0));
}

} // namespace

// The three tag builders, their composed tags read back by the tag grammar,
// and the designer's tag commands on rich-text and grid sections.
class tst_DesignerTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is one run of the test below. The numbers index the option-name arrays or list rows
    // used there, and 0 or an empty string leaves that part at its default, which adds nothing to
    // the tag. A new column needs a value in each row, in the same position, and a matching
    // QFETCH.
    void logTagBuilderComposesEveryOption_data()
    {
        QTest::addColumn<bool>("omit");
        QTest::addColumn<int>("adjustment");
        QTest::addColumn<QString>("operand"); // into the value or the reps box
        QTest::addColumn<int>("statistic");   // row of the list, from 0
        QTest::addColumn<int>("timeFrame");   // row of the list, from 0
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("place"); // 0 none, 1 bump, 2 reverse and don't bump
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<int>("date");
        QTest::addColumn<QString>("expected");
        const QString none;
        QTest::newRow("defaults") << false << 0 << none << 0 << 0 << none << 0 << 0 << none << false
                                  << 0 << "Bench Press";
        // The leading '-' comes from the omit box, while the minus adjustment puts its '-' after
        // the name, as in the next row.
        QTest::newRow("percent, value not shown") << true << 1 << "90" << 0 << 0 << none << 0 << 0
                                                  << none << false << 0 << "-Bench Press%90";
        QTest::newRow("minus") << false << 3 << "2.5" << 0 << 0 << none << 0 << 0 << none << false
                               << 0 << "Bench Press-2.5";
        // Text that is not a number counts as 0, but the operator is still written, giving *0 and
        // not a bare name.
        QTest::newRow("multiply by no number") << false << 4 << "abc" << 0 << 0 << none << 0 << 0
                                               << none << false << 0 << "Bench Press*0";
        QTest::newRow("multiple-rep max") << false << 6 << "5" << 0 << 0 << none << 0 << 0 << none
                                          << false << 0 << "Bench Press@m5";
        // The reps are a whole number and a half goes to the even neighbour: 2.5 becomes 2, where
        // ordinary rounding up would give 3.
        QTest::newRow("one-rep max, halves to even") << false << 7 << "2.5" << 0 << 0 << none << 0
                                                     << 0 << none << false << 0 << "Bench Press@o2";
        QTest::newRow("best") << false << 0 << none << 4 << 0 << none << 0 << 0 << none << false
                              << 0 << "Bench Press,!B";
        QTest::newRow("improvement %") << false << 0 << none << 3 << 0 << none << 0 << 0 << none
                                       << false << 0 << "Bench Press,!P";
        // The date is the fixed one the test puts into dtpDate, so the expected text does not
        // change with the day of the run.
        QTest::newRow("as of") << false << 0 << none << 0 << 1 << none << 0 << 0 << none << false
                               << 0 << "Bench Press,?A2024-09-01";
        QTest::newRow("between") << false << 0 << none << 0 << 3 << none << 0 << 0 << none << false
                                 << 0 << "Bench Press,?B2024-09-01:2024-12-01";
        QTest::newRow("previous 3 months") << false << 0 << none << 0 << 4 << "3" << 0 << 0 << none
                                           << false << 0 << "Bench Press,?P3M";
        // An unreadable count becomes 0 and the part stays in the tag as ?P0M.
        QTest::newRow("previous, no number") << false << 0 << none << 0 << 4 << "x" << 0 << 0
                                             << none << false << 0 << "Bench Press,?P0M";
        // The number in the tag is not the list row. Row 8 is written as 4 here and row 11 as 7 in
        // the next case, so inserting a row higher up in the list would shift both.
        QTest::newRow("this off season") << false << 0 << none << 0 << 8 << none << 0 << 0 << none
                                         << false << 0 << "Bench Press,?4";
        QTest::newRow("last regular season") << false << 0 << none << 0 << 11 << none << 0 << 0
                                             << none << false << 0 << "Bench Press,?7";
        QTest::newRow("place") << false << 0 << none << 0 << 0 << none << 1 << 0 << none << false
                               << 0 << "Bench Press,^";
        // R stands for the reversed order and X for ties that are not bumped. Plain bumping adds
        // no letter, which is why the row above ends in a bare ^.
        QTest::newRow("reverse place, ties not bumped")
            << false << 0 << none << 0 << 0 << none << 2 << 0 << none << false << 0
            << "Bench Press,^RX";
        QTest::newRow("nearest 5") << false << 0 << none << 0 << 0 << none << 0 << 1 << "5" << false
                                   << 0 << "Bench Press,~5";
        QTest::newRow("up 0.5") << false << 0 << none << 0 << 0 << none << 0 << 2 << "0.5" << false
                                << 0 << "Bench Press,~>0.5";
        // The multiple is written back as a number and not as typed, so 2.50 loses its trailing
        // zero. The sign after ~ gives the direction: > is up, < is down, and nothing is nearest.
        QTest::newRow("down, typed 2.50") << false << 0 << none << 0 << 0 << none << 0 << 3
                                          << "2.50" << false << 0 << "Bench Press,~<2.5";
        QTest::newRow("nearest, empty multiple") << false << 0 << none << 0 << 0 << none << 0 << 1
                                                 << "" << false << 0 << "Bench Press,~0";
        QTest::newRow("bar and date") << false << 0 << none << 0 << 0 << none << 0 << 0 << none
                                      << true << 1 << "Bench Press,#Olympic,&MDY";
        QTest::newRow("month and day") << false << 0 << none << 0 << 0 << none << 0 << 0 << none
                                       << false << 2 << "Bench Press,&MD";
        // Fixes the order of the parts when all are present: adjustment, statistic, time frame,
        // place, rounding, bar, date. The parts are separated by commas, except the adjustment,
        // which follows the name directly.
        QTest::newRow("everything") << true << 1 << "90" << 4 << 4 << "3" << 2 << 1 << "5" << true
                                    << 1 << "-Bench Press%90,!B,?P3M,^RX,~5,#Olympic,&MDY";
    }
    void logTagBuilderComposesEveryOption()
    {
        QFETCH(bool, omit);
        QFETCH(int, adjustment);
        QFETCH(QString, operand);
        QFETCH(int, statistic);
        QFETCH(int, timeFrame);
        QFETCH(QString, count);
        QFETCH(int, place);
        QFETCH(int, rounding);
        QFETCH(QString, multiple);
        QFETCH(bool, bar);
        QFETCH(int, date);
        QFETCH(QString, expected);
        TagsFixture f;
        FakePrompter prompter;
        frmLogToken builder(*f.sport);
        builder.show();
        selectRow(child<QListWidget>(builder, "lstLogs"), QStringLiteral("Strength - Bench Press"));
        child<QCheckBox>(builder, "chkOmitLog").setChecked(omit);
        // The position in this array is the value of the adjustment column, so 1 is percent and 7
        // is the one-rep max. Reordering it changes the meaning of the data rows.
        const char *const adjustments[] = {"optNone",     "optPercent", "optPlus", "optMinus",
                                           "optMultiply", "optDivide",  "optMRM",  "optORM"};
        child<QAbstractButton>(builder, adjustments[adjustment]).click();
        // The two max options, 6 and 7, read their number from the reps box; the other adjustments
        // read it from txtAdjustment.
        if (!operand.isEmpty())
            child<QLineEdit>(builder, adjustment >= 6 ? "txtReps" : "txtAdjustment")
                .setText(operand);
        child<QComboBox>(builder, "cboComponentTypes").setCurrentIndex(statistic);
        child<QComboBox>(builder, "cboComponentTimeFrames").setCurrentIndex(timeFrame);
        // All three dates are set in each run, whatever the time frame. They may appear in the tag
        // only for the as-of and between rows, so the other rows also show that unused dates stay
        // out of it.
        child<QDateEdit>(builder, "dtpDate").setDate(QDate(2024, 9, 1));
        child<QDateEdit>(builder, "dtpBeginDate").setDate(QDate(2024, 9, 1));
        child<QDateEdit>(builder, "dtpEndDate").setDate(QDate(2024, 12, 1));
        // An empty count leaves the box at its starting value of 3.
        if (!count.isEmpty())
            child<QLineEdit>(builder, "txtPreviousValues").setText(count);
        child<QCheckBox>(builder, "chkPlace").setChecked(place > 0);
        // Place value 1 relies on the builder starting with ties bumped, so nothing else is
        // clicked for it.
        if (place == 2) {
            child<QCheckBox>(builder, "chkReversePlace").setChecked(true);
            child<QAbstractButton>(builder, "optNoBump").click();
        }
        const char *const roundings[] = {"optRoundNone", "optRoundNearest", "optRoundUp",
                                         "optRoundDown"};
        child<QAbstractButton>(builder, roundings[rounding]).click();
        // The multiple is typed into the edit part of the combo box and not picked from its list,
        // which lets a row pass an empty string or 2.50.
        if (rounding != 0)
            child<QComboBox>(builder, "cboRoundingMultiple").setEditText(multiple);
        if (bar)
            child<QComboBox>(builder, "cboBars").setCurrentText(QStringLiteral("Olympic"));
        const char *const dates[] = {"optDateNone", "optDateMMDDYY", "optDateMMDD", "optDateMMYY"};
        child<QAbstractButton>(builder, dates[date]).click();

        DialogDriver::click(builder, "cmdOK");
        QVERIFY(!builder.CancelClicked);
        QCOMPARE(builder.KeyID, f.bench->ID);
        QCOMPARE(builder.LogTag, expected);
        // Bad numbers such as "abc" are turned into 0 without a message.
        QVERIFY(prompter.shown().isEmpty());
        // The grammar reads the body back to the same fields.
        const LogTagReading reading = ParseLogTag(expected, skillNames(f));
        QCOMPARE(reading.status, LogTagReading::Read);
        QCOMPARE(reading.tag.SkillName, f.bench->Description);
        // Writing the parsed tag again must give the same characters, so the builder's output is
        // already in the form WriteLogTag uses. For example, a builder that kept 2.50 would differ
        // here.
        QCOMPARE(WriteLogTag(reading.tag), expected);
    }

    // One builder is shown twice: first with no KeyID, as for a new tag, then with a KeyID, as for
    // an existing one. The inputs are taken over when the window is shown, so they are set before
    // each show().
    void logTagBuilderStartsFromItsInputs()
    {
        TagsFixture f;
        FakePrompter prompter;
        frmLogToken builder(*f.sport);
        // A new tag ignores what an earlier use left behind.
        builder.LogType = 5;
        builder.TimeFrame = 4;
        builder.show();
        auto &logs = child<QListWidget>(builder, "lstLogs");
        QCOMPARE(logs.count(), 2);
        QCOMPARE(logs.item(0)->text(), QStringLiteral("Strength - 40-Yard Dash"));
        QVERIFY(logs.selectedItems().isEmpty());
        QCOMPARE(child<QLabel>(builder, "lblLogText").text(), QStringLiteral("[[none selected]]"));
        QCOMPARE(child<QComboBox>(builder, "cboComponentTypes").currentText(),
                 QStringLiteral("Most Recent"));
        QCOMPARE(child<QLineEdit>(builder, "txtPreviousValues").text(), QStringLiteral("3"));
        QVERIFY(!child<QLineEdit>(builder, "txtAdjustment").isEnabled());
        QVERIFY(!child<QWidget>(builder, "chkReversePlace").isEnabled());
        QVERIFY(!child<QWidget>(builder, "cboRoundingMultiple").isEnabled());
        QVERIFY(child<QAbstractButton>(builder, "optBump").isChecked());
        // OK without a selected log gives one message and leaves the builder open, so the user can
        // still choose.
        DialogDriver::click(builder, "cmdOK");
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Log Token"));
        QCOMPARE(prompter.shown().last().text, QStringLiteral("No log selected."));
        QVERIFY(builder.isVisible());
        // Closes the builder so that the next show() loads the new inputs.
        builder.reject();

        // An existing tag: Best between two dates, with its place and bar.
        builder.KeyID = f.dash->ID;
        builder.TimeFrame = 4;
        builder.BeginDate = QDate(2024, 9, 1);
        builder.EndDate = QDate(2024, 12, 1);
        builder.Place = true;
        builder.ReversePlace = true;
        // 2 means ties are not bumped, seen below as the checked optNoBump and the X in ^RX.
        builder.PlaceTie = 2;
        builder.RoundingType = 2;
        builder.RoundingValue = 0.5f;
        builder.BarID = 9999; // no such bar: None
        builder.show();
        QCOMPARE(child<QComboBox>(builder, "cboComponentTypes").currentText(),
                 QStringLiteral("Best"));
        // Only the inputs of the chosen time frame are visible: two dates for a range, and neither
        // the single date nor the count.
        QVERIFY(child<QWidget>(builder, "dtpBeginDate").isVisible());
        QVERIFY(child<QWidget>(builder, "dtpEndDate").isVisible());
        QVERIFY(!child<QWidget>(builder, "dtpDate").isVisible());
        QVERIFY(!child<QWidget>(builder, "txtPreviousValues").isVisible());
        QVERIFY(child<QAbstractButton>(builder, "optNoBump").isChecked());
        QCOMPARE(child<QComboBox>(builder, "cboBars").currentText(), QStringLiteral("None"));
        // The unknown bar leaves no # part in the tag. The rounding of type 2 with 0.5 appears as
        // ~>0.5.
        QCOMPARE(child<QLabel>(builder, "lblLogText").text(),
                 QStringLiteral("[[40-Yard Dash,!B,?B2024-09-01:2024-12-01,^RX,~>0.5]]"));
        WindowGrabs::save(builder, QStringLiteral("log-tags"));
        // Esc and the close box leave it cancelled.
        QTest::keyClick(&builder, Qt::Key_Escape);
        QVERIFY(builder.CancelClicked);
        // Cancelling clears the KeyID passed in, so a caller cannot mistake the old log for a
        // choice.
        QCOMPARE(builder.KeyID, 0);
    }

    // Team scope and rank display are the unmarked defaults. A score adds $ straight after the
    // name, then comes the rounding, then P or S for the scope. The last row picks a rounding and
    // then switches to rank, and the rounding must vanish from the tag.
    void rankingTagBuilderComposesEveryOption_data()
    {
        QTest::addColumn<bool>("score");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("expected");
        QTest::newRow("team rank") << false << 0 << "" << 0 << "Dash Score";
        QTest::newRow("position rank") << false << 0 << "" << 1 << "Dash Score,P";
        QTest::newRow("sport rank") << false << 0 << "" << 2 << "Dash Score,S";
        QTest::newRow("score") << true << 0 << "" << 0 << "Dash Score$";
        QTest::newRow("score, position") << true << 0 << "" << 1 << "Dash Score$,P";
        QTest::newRow("score nearest 5, position") << true << 1 << "5" << 1 << "Dash Score$,~5,P";
        QTest::newRow("score up 0.5") << true << 2 << "0.5" << 0 << "Dash Score$,~>0.5";
        QTest::newRow("score down, empty multiple") << true << 3 << "" << 0 << "Dash Score$,~<0";
        QTest::newRow("rank drops the rounding") << false << 1 << "10" << 0 << "Dash Score";
    }
    void rankingTagBuilderComposesEveryOption()
    {
        QFETCH(bool, score);
        QFETCH(int, rounding);
        QFETCH(QString, multiple);
        QFETCH(int, scope);
        QFETCH(QString, expected);
        TagsFixture f;
        FakePrompter prompter;
        frmRankingToken builder(*f.sport);
        builder.show();
        selectRow(child<QListWidget>(builder, "lstRankings"), QStringLiteral("Speed - Dash Score"));
        // Score is chosen first in each run because the rounding controls are disabled while a
        // rank is displayed, and click() on a disabled button does nothing. Switching to rank
        // afterwards leaves a rounding selected, which is what the last data row needs.
        child<QAbstractButton>(builder, "optDisplayScore").click();
        const char *const roundings[] = {"optRoundNone", "optRoundNearest", "optRoundUp",
                                         "optRoundDown"};
        child<QAbstractButton>(builder, roundings[rounding]).click();
        child<QComboBox>(builder, "cboRoundingMultiple").setEditText(multiple);
        if (!score)
            child<QAbstractButton>(builder, "optDisplayRank").click();
        // The multiple follows the score option and not the rounding option: it is enabled for a
        // score even when no rounding is chosen.
        QCOMPARE(child<QWidget>(builder, "cboRoundingMultiple").isEnabled(), score);
        const char *const scopes[] = {"optTeamRank", "optPositionRank", "optSportRank"};
        child<QAbstractButton>(builder, scopes[scope]).click();
        DialogDriver::click(builder, "cmdOK");
        QVERIFY(!builder.CancelClicked);
        QCOMPARE(builder.KeyID, f.dashScore->ID);
        QCOMPARE(builder.RankingTag, expected);
        // Unlike ParseLogTag, this parser gets no list of known names.
        const RankingTagReading reading = ParseRankingTag(expected);
        QVERIFY(reading.ok);
        QCOMPARE(reading.tag.ComponentName, f.dashScore->Description);
        QCOMPARE(reading.tag.DisplayScore, score);
        // The scope column doubles as the RankingType value: 0 team, 1 position, 2 sport.
        QCOMPARE(int(reading.tag.RankingType), scope);
        QCOMPARE(WriteRankingTag(reading.tag), expected);
    }

    // Unlike the log builder, this one takes over its display, rounding and scope inputs even when
    // KeyID is not set, so a new tag can start from earlier settings.
    void rankingTagBuilderStartsFromItsInputs()
    {
        TagsFixture f;
        FakePrompter prompter;
        frmRankingToken builder(*f.sport);
        builder.DisplayScore = false;
        builder.RoundingType = 2;
        builder.RoundingValue = 5;
        builder.RankingType = 7; // no such scope: team
        builder.show();
        QCOMPARE(child<QLabel>(builder, "lblRankingText").text(),
                 QStringLiteral("((none selected))"));
        // The rounding passed in is kept and shown as checked, but it cannot be changed while a
        // rank is displayed.
        QVERIFY(child<QAbstractButton>(builder, "optRoundUp").isChecked());
        QVERIFY(!child<QWidget>(builder, "optRoundUp").isEnabled());
        QVERIFY(child<QAbstractButton>(builder, "optTeamRank").isChecked());
        prompter.scriptAnswer(Prompter::Ok);
        DialogDriver::click(builder, "cmdOK");
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().text, QStringLiteral("A ranking must be selected."));
        QVERIFY(builder.isVisible());
        // The window is still open after the refused OK, so it has to be hidden and shown again
        // before the changed inputs are read.
        builder.KeyID = f.dashScore->ID;
        builder.DisplayScore = true;
        builder.hide();
        builder.show();
        // The rounding set at the top is still in force and now takes effect: type 2 with 5 gives
        // ~>5. The scope fell back to team, so no letter follows.
        QCOMPARE(child<QLabel>(builder, "lblRankingText").text(),
                 QStringLiteral("((Dash Score$,~>5))"));
        WindowGrabs::save(builder, QStringLiteral("ranking-tags"));
        DialogDriver::click(builder, "cmdCancel");
        QVERIFY(builder.CancelClicked);
        QCOMPARE(builder.KeyID, 0);
    }

    // Shows the picker with an empty Tokens table, then with its rows filled, then with a row
    // deleted under it.
    void specialTagPickerOffersTheTokensRows()
    {
        TagsFixture f;
        FakePrompter prompter;
        frmExtendedToken picker(f.db);
        picker.show();
        QCOMPARE(child<QListWidget>(picker, "lstTokens").count(), 0);
        prompter.scriptAnswer(Prompter::Ok);
        DialogDriver::click(picker, "cmdOK");
        QCOMPARE(prompter.shown().last().text, QStringLiteral("A token must be selected."));
        picker.reject();

        addTokenRows(f.db);
        // The ID is looked up by TokenOrder, so the test does not depend on how the database
        // numbers its rows.
        Recordset third =
            f.db.openRecordset(QStringLiteral("SELECT TokenID FROM Tokens WHERE TokenOrder = 3"));
        picker.KeyID = third.value(QStringLiteral("TokenID")).toInt();
        picker.show();
        auto &list = child<QListWidget>(picker, "lstTokens");
        QCOMPARE(list.count(), int(SpecialTagTokens().size()));
        QCOMPARE(list.item(0)->text(), QStringLiteral("First Name"));
        // Order 3 is list row 2, as the list counts from 0. The label adds the << >> marks, while
        // TokenTag below holds the bare tag.
        QCOMPARE(list.currentRow(), 2);
        QCOMPARE(child<QLabel>(picker, "lblTokenText").text(), QStringLiteral("<<FullName>>"));
        WindowGrabs::save(picker, QStringLiteral("special-tags"));
        DialogDriver::click(picker, "cmdOK");
        QCOMPARE(picker.TokenTag, QStringLiteral("FullName"));
        QCOMPARE(ParseSpecialTag(picker.TokenTag), SpecialTagKey::FullName);

        // A row removed while the list shows it.
        picker.show();
        f.db.execute(QStringLiteral("DELETE FROM Tokens WHERE TokenID = ?"), {picker.KeyID});
        // Row 2 is already current, and setting it again would not count as a change. Going to row
        // 1 and back makes the picker look up the deleted row.
        list.setCurrentRow(1);
        list.setCurrentRow(2);
        QCOMPARE(child<QLabel>(picker, "lblTokenText").text(),
                 QStringLiteral("<<Error - token table empty>>"));
    }

    // Slot 2 of the fixture's template is rich text:
    // "Dash: [[40-Yard Dash+0.5,!B]] Bench: [[Bench Press]]".
    void richTextTagsAreInsertedEditedAndDeleted()
    {
        OpenDesignerOn<TagsFixture> open;
        frmWorkout &designer = open.window;
        FakePrompter &prompter = open.prompter;
        addTokenRows(open.f.db);
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        RichTextBox &box = *designer.richTextBox(2);
        TagSelection &tags = designer.tagSelection();
        const QString start =
            QStringLiteral("Dash: [[40-Yard Dash+0.5,!B]] Bench: [[Bench Press]]");
        QCOMPARE(box.Text(), start);
        // Cleared so that the later check proves the deletion itself marked the design as changed.
        designer.design().DataChanged = false;

        // A click inside a tag selects it; Delete asks and removes it.
        clickAt(box, 45);
        QCOMPARE(box.SelText(), QStringLiteral("[[Bench Press]]"));
        QCOMPARE(tags.SelectedLogTag, QStringLiteral("Bench Press"));
        prompter.scriptAnswer(Prompter::Yes);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(prompter.shown().last().text, QStringLiteral("Delete log tag [[Bench Press]]?"));
        QCOMPARE(box.Text(), QStringLiteral("Dash: [[40-Yard Dash+0.5,!B]] Bench: "));
        QVERIFY(tags.SelectedLogTag.isEmpty());
        QVERIFY(designer.design().DataChanged);

        // Insert a log tag at the caret through its builder.
        box.setSelStart(int(box.Text().size()));
        // The handler is registered before the button is clicked because that click opens the
        // builder. It fills in the dialog and closes it, and the text can be checked once the
        // click returns.
        DialogDriver::whenShown<frmLogToken>([](frmLogToken &builder) {
            selectRow(child<QListWidget>(builder, "lstLogs"),
                      QStringLiteral("Strength - Bench Press"));
            child<QComboBox>(builder, "cboComponentTypes").setCurrentText(QStringLiteral("Best"));
            DialogDriver::click(builder, "cmdOK");
        });
        child<QPushButton>(designer, "cmdInsertLogTag").click();
        QCOMPARE(box.Text(),
                 QStringLiteral("Dash: [[40-Yard Dash+0.5,!B]] Bench: [[Bench Press,!B]]"));

        // Edit it by clicking in it: the builder starts from the tag.
        clickAt(box, 48);
        QCOMPARE(tags.SelectedLogTag, QStringLiteral("Bench Press,!B"));
        DialogDriver::whenShown<frmLogToken>([](frmLogToken &builder) {
            QCOMPARE(child<QComboBox>(builder, "cboComponentTypes").currentText(),
                     QStringLiteral("Best"));
            child<QComboBox>(builder, "cboComponentTypes").setCurrentText(QStringLiteral("Worst"));
            child<QCheckBox>(builder, "chkPlace").setChecked(true);
            DialogDriver::click(builder, "cmdOK");
        });
        child<QPushButton>(designer, "cmdEditToken").click();
        // A tag without a place part starts the builder at "Don't Bump Ties".
        QCOMPARE(box.Text(),
                 QStringLiteral("Dash: [[40-Yard Dash+0.5,!B]] Bench: [[Bench Press,!W,^X]]"));
        QVERIFY(tags.SelectedLogTag.isEmpty());
        // The replaced selection has collapsed: a second Edit asks for a tag.
        prompter.clear();
        child<QPushButton>(designer, "cmdEditToken").click();
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Edit Tag"));
        QCOMPARE(prompter.shown().last().text,
                 QStringLiteral("You must first highlight the tag you want to edit."));

        // Two ranking tags: the second builder starts from the first's scope.
        box.setSelStart(0);
        DialogDriver::whenShown<frmRankingToken>([](frmRankingToken &builder) {
            selectRow(child<QListWidget>(builder, "lstRankings"),
                      QStringLiteral("Speed - Dash Score"));
            child<QAbstractButton>(builder, "optPositionRank").click();
            DialogDriver::click(builder, "cmdOK");
        });
        child<QPushButton>(designer, "cmdInsertRankingTag").click();
        QVERIFY(box.Text().startsWith(QStringLiteral("((Dash Score,P))Dash: ")));
        // Cancelling must leave the text as it was, but the scope used for the first tag is
        // already remembered when this builder opens.
        DialogDriver::whenShown<frmRankingToken>([](frmRankingToken &builder) {
            QVERIFY(child<QAbstractButton>(builder, "optPositionRank").isChecked());
            DialogDriver::click(builder, "cmdCancel");
        });
        child<QPushButton>(designer, "cmdInsertRankingTag").click();
        QVERIFY(box.Text().startsWith(QStringLiteral("((Dash Score,P))Dash: ")));

        // A special tag, then editing it through the picker.
        DialogDriver::whenShown<frmExtendedToken>([](frmExtendedToken &picker) {
            selectRow(child<QListWidget>(picker, "lstTokens"), QStringLiteral("First Name"));
            DialogDriver::click(picker, "cmdOK");
        });
        // The caret stayed behind the ranking tag through the cancelled insert, so the special tag
        // lands directly after it and not at the start of the text.
        child<QPushButton>(designer, "cmdInsertSpecialTag").click();
        QVERIFY(box.Text().startsWith(QStringLiteral("((Dash Score,P))<<FirstName>>Dash: ")));
        // The ranking tag takes 16 characters, 0 to 15, so 20 is inside the special tag that
        // starts at 16.
        clickAt(box, 20);
        QCOMPARE(tags.SelectedSpecialTag, QStringLiteral("FirstName"));
        DialogDriver::whenShown<frmExtendedToken>([](frmExtendedToken &picker) {
            QCOMPARE(child<QListWidget>(picker, "lstTokens").currentItem()->text(),
                     QStringLiteral("First Name"));
            selectRow(child<QListWidget>(picker, "lstTokens"), QStringLiteral("Last Name"));
            DialogDriver::click(picker, "cmdOK");
        });
        child<QPushButton>(designer, "cmdEditToken").click();
        QVERIFY(box.Text().startsWith(QStringLiteral("((Dash Score,P))<<LastName>>Dash: ")));
        WindowGrabs::save(designer, QStringLiteral("designer-tags"));

        // Keys inside a tag, and Backspace right after one, are discarded;
        // Tab outside tags inserts a tab.
        const QString before = box.Text();
        // Position 5 is inside the ranking tag. Typing, Backspace and Return are all tried there,
        // since any of them would break the tag's text.
        box.setSelStart(5);
        QTest::keyClicks(&box, QStringLiteral("x"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Return);
        // Position 16 is the border between the two tags. Backspace here would otherwise remove
        // the last bracket of the ranking tag.
        box.setSelStart(16);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.Text(), before);
        box.setSelStart(int(before.size()));
        QTest::keyClick(&box, Qt::Key_Tab);
        QCOMPARE(box.Text(), before + u'\t');
        // Tab must not move the focus to the next control, as it normally does in a dialog.
        QCOMPARE(designer.focusWidget(), &box);

        // Delete Tag acts only while the recorded tag is still the selection.
        clickAt(box, 5);
        QCOMPARE(tags.SelectedRankingTag, QStringLiteral("Dash Score,P"));
        // The two keys replace the tag selection with another one, so the recorded tag no longer
        // matches what is selected. Delete Tag then asks nothing, changes nothing and forgets the
        // recorded tag.
        QTest::keyClick(&box, Qt::Key_Right);
        QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
        prompter.clear();
        child<QPushButton>(designer, "cmdDeleteToken").click();
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(box.Text(), before + u'\t');
        QVERIFY(tags.SelectedRankingTag.isEmpty());

        // Apply stores the tags.
        QVERIFY(designer.Apply());
        QVERIFY(open.f.weekly->Pages().Item(1)->SheetContents.contains(
            QStringLiteral("((Dash Score,P))<<LastName>>")));
    }

    // Slot 1 is a grid whose cell A1 holds
    // "[[Bench Press,!A]] ((Dash Score$)) <<FirstName>>".
    void gridTagsGoIntoTheCellOrTheValueBox()
    {
        OpenDesignerOn<TagsFixture> open;
        frmWorkout &designer = open.window;
        addTokenRows(open.f.db);
        GridEditor *grid = designer.grid(1);
        // Grid contents count rows and columns from 1, while the model counts from 0:
        // columnWidths[1] and cell(1, 1) belong to the same cell as index(0, 0). The column is
        // widened before the cell editor opens over it.
        grid->changeContents([](GridContents &g) { g.columnWidths[1] = 420; });
        const QModelIndex a1 = grid->model()->index(0, 0);
        grid->setCurrentIndex(a1);
        TagSelection &tags = designer.tagSelection();

        // In the cell editor a highlighted tag is replaced by the inserted one.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(a1));
        QVERIFY(editor);
        // The log tag covers positions 0 to 17 of the cell text, so 5 selects it as a whole.
        clickAt(*editor, 5);
        QCOMPARE(tags.SelectedLogTag, QStringLiteral("Bench Press,!A"));
        DialogDriver::whenShown<frmRankingToken>([](frmRankingToken &builder) {
            selectRow(child<QListWidget>(builder, "lstRankings"),
                      QStringLiteral("Speed - Dash Score"));
            // The scope is clicked explicitly, so the expected text does not depend on the scope
            // the builder starts with.
            child<QAbstractButton>(builder, "optTeamRank").click();
            DialogDriver::click(builder, "cmdOK");
        });
        // A simulated mouse press follows the button's focus policy, which click() does not. The
        // focus can therefore leave the cell editor as it would for a user, and the insert must
        // still reach the cell.
        QTest::mouseClick(&child<QPushButton>(designer, "cmdInsertRankingTag"), Qt::LeftButton);
        QCOMPARE(grid->contents().cell(1, 1).text,
                 QStringLiteral("((Dash Score)) ((Dash Score$)) <<FirstName>>"));
        auto &value = child<QLineEdit>(designer, "txtCellValue");
        // The value box has to show the new cell text before the next steps click in it.
        QCOMPARE(value.text(), grid->contents().cell(1, 1).text);

        // In the value box: edit the special tag, then delete the ranking tag.
        clickAt(value, 36);
        QCOMPARE(tags.SelectedSpecialTag, QStringLiteral("FirstName"));
        DialogDriver::whenShown<frmExtendedToken>([](frmExtendedToken &picker) {
            selectRow(child<QListWidget>(picker, "lstTokens"), QStringLiteral("Full Name"));
            DialogDriver::click(picker, "cmdOK");
        });
        QTest::mouseClick(&child<QPushButton>(designer, "cmdEditToken"), Qt::LeftButton);
        QCOMPARE(grid->contents().cell(1, 1).text,
                 QStringLiteral("((Dash Score)) ((Dash Score$)) <<FullName>>"));
        // Position 20 is in the second ranking tag. The edit just made lies behind it and did not
        // move it.
        clickAt(value, 20);
        QCOMPARE(tags.SelectedRankingTag, QStringLiteral("Dash Score$"));
        open.prompter.scriptAnswer(Prompter::Yes);
        QTest::mouseClick(&child<QPushButton>(designer, "cmdDeleteToken"), Qt::LeftButton);
        QCOMPARE(open.prompter.shown().last().text,
                 QStringLiteral("Delete ranking tag ((Dash Score$))?"));
        // Only the tag is removed. The spaces on both sides of it stay, which leaves two in a row.
        QCOMPARE(grid->contents().cell(1, 1).text, QStringLiteral("((Dash Score))  <<FullName>>"));
        QVERIFY(designer.design().DataChanged);
    }
};

// Creates the application object the widgets need and runs the test slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DesignerTags)
#include "tst_designertags.moc"
