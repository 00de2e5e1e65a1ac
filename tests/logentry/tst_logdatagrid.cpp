/*
 * Checks the edit state of a log data grid through direct calls, with no view in between. grid()
 * builds a fresh two-by-two grid, modifiers() packs the settings that the leave step needs, and
 * typeText() sends an entry key by key. The usual path is enter() on a cell, typing, then leave(),
 * which converts a repetition entry, rounds the number and reports an outcome. Typing has to come
 * between the two, since a cell that was merely entered is not rounded. Slots ending in _data
 * supply the rows that Qt Test feeds to the slot of the same name.
 */
#include "logentry/LogDataBulk.h"
#include "logentry/LogDataGrid.h"
#include "logentry/LogDataModifiers.h"
#include "support/RegionalSettings.h"

#include <QTest>

// The edit state of the log data grid without a window: typing, the leave
// step with its repetition maxima and rounding, flags and bulk changes.
class TestLogDataGrid : public QObject
{
    Q_OBJECT

private:
    // Two athletes on two dates: Ann 100 and X 25, Bo empty and R 5.
    static LogDataGrid grid()
    {
        LogDataGrid g;
        g.addRow(1, QStringLiteral("Ann Lee"));
        g.addRow(2, QStringLiteral("Bo Park"));
        g.addColumn(QDate(2026, 1, 5));
        g.addColumn(QDate(2026, 2, 5));
        // load() takes row, column, value and flags and sets what counts as unchanged, so a grid
        // fresh from here has no pending changes. Row 1, column 0 is not loaded: it is the empty
        // cell that many tests type into.
        g.load(0, 0, QStringLiteral("100"), 0);
        g.load(0, 1, QStringLiteral("25"), LogDataFlags::Ignored);
        g.load(1, 1, QStringLiteral("5"), LogDataFlags::Retest);
        return g;
    }

    // The method is an index into RepMaxMethodNames(). The multiple is passed as text, so a test
    // can also hand over something that is no number, such as "five".
    static LogDataModifiers modifiers(int method, LogDataModifiers::Rounding rounding,
                                      const QString &multiple = QStringLiteral("5"))
    {
        LogDataModifiers m;
        m.method = method;
        m.rounding = rounding;
        m.multiple = multiple;
        return m;
    }

    // The result of type() is dropped, so a refused key goes unnoticed here. A test that cares
    // about a refusal calls type() itself or compares the cell afterwards.
    static void typeText(LogDataGrid &g, const QString &text)
    {
        for (QChar ch : text)
            g.type(ch);
    }

private Q_SLOTS:
    void repetitionEntriesBecomeRepetitionMaxima_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected");
        const int none = LogDataModifiers::None;
        // 180!6 stands for 180 lifted six times. Brzycki gives 180 * 36 / (37 - 6) = 209.03, and
        // the cell gets 209: the result is a whole number even with rounding off.
        QTest::newRow("one-rep max, Brzycki") << "180!6"
                                              << "Brzycki" << none << "209";
        QTest::newRow("one-rep max, Lombardi") << "180!6"
                                               << "Lombardi" << none << "215";
        QTest::newRow("one-rep max, Mayhew") << "180!6"
                                             << "Mayhew" << none << "219";
        // The double mark asks the opposite question: 275 is the maximum and 12 the count, so
        // Epley gives 275 / (1 + 12 / 30) = 196.4. The next row takes that to the nearest 5, which
        // is 195.
        QTest::newRow("weight for reps, Epley") << "275!!12"
                                                << "Epley" << none << "196";
        QTest::newRow("weight for reps, Epley, nearest 5")
            << "275!!12"
            << "Epley" << int(LogDataModifiers::Nearest) << "195";
        // As weight for reps this is 200 * (37 - 5) / 36 = 177.8, so 178. Read as 200 lifted five
        // times it would be 200 * 36 / 32 = 225, so the expected value tells the two readings
        // apart.
        QTest::newRow("!! is weight for reps, not 200! and 5") << "200!!5"
                                                               << "Brzycki" << none << "178";
        // From here on the expected text equals the entry, which the test takes to mean that the
        // entry is refused and stays in the cell as typed.
        QTest::newRow("trailing !") << "200!5!"
                                    << "Brzycki" << none << "200!5!";
        QTest::newRow("no weight") << "!5"
                                   << "Brzycki" << none << "!5";
        QTest::newRow("no count") << "200!"
                                  << "Brzycki" << none << "200!";
        QTest::newRow("count below one") << "200!0"
                                         << "Lombardi" << none << "200!0";
        QTest::newRow("negative count") << "200!-3"
                                        << "Lombardi" << none << "200!-3";
        // 32767 is the largest signed 16-bit number. A count past it is refused, not cut down to
        // some other count.
        QTest::newRow("count beyond 32767") << "200!40000"
                                            << "Brzycki" << none << "200!40000";
    }
    void repetitionEntriesBecomeRepetitionMaxima()
    {
        QFETCH(QString, entry);
        QFETCH(QString, method);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        LogDataGrid g = grid();
        g.enter({1, 0});
        // For "!5" the 5 is typed first and setCell() then puts the whole "!5" in its place, so
        // leave() meets an entry that the keys alone cannot produce.
        typeText(g, entry.startsWith(QLatin1Char('!')) ? entry.mid(1) : entry);
        if (entry.startsWith(QLatin1Char('!'))) // "!" first is not taken: build it afterwards
            g.setCell(1, 0, entry, 0);
        // indexOf() gives -1 for a name that is not in the list, so the method names in the rows
        // must match the list's spelling exactly.
        const LogDataConversion result =
            g.leave(modifiers(int(LogDataModifiers::RepMaxMethodNames().indexOf(method)),
                              LogDataModifiers::Rounding(rounding)));
        QCOMPARE(g.cell(1, 0).value, expected);
        // One comparison covers both kinds of row: an entry that comes back unchanged must be
        // reported as invalid, and a converted one must not. A valid row may therefore not expect
        // its own text.
        QCOMPARE(result.outcome == LogDataConversion::InvalidEntry, expected == entry);
    }

    void roundingFollowsTheModifiersForEditedCellsOnly_data()
    {
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up") << int(LogDataModifiers::Up) << "5"
                            << "123"
                            << "125";
        QTest::newRow("up, a multiple stays") << int(LogDataModifiers::Up) << "5"
                                              << "125"
                                              << "125";
        QTest::newRow("down") << int(LogDataModifiers::Down) << "5"
                              << "123"
                              << "120";
        // 122.5 lies halfway between 120 and 125 and goes to 125. A half goes to the larger
        // number, not away from zero, so the next row takes -7.5 to -5 and not to -10.
        QTest::newRow("nearest half up") << int(LogDataModifiers::Nearest) << "5"
                                         << "122.5"
                                         << "125";
        QTest::newRow("nearest negative half up") << int(LogDataModifiers::Nearest) << "5"
                                                  << "-7.5"
                                                  << "-5";
        QTest::newRow("multiple 0") << int(LogDataModifiers::Nearest) << "0"
                                    << "123"
                                    << "123";
        QTest::newRow("none") << int(LogDataModifiers::None) << "5"
                              << "123"
                              << "123";
    }
    void roundingFollowsTheModifiersForEditedCellsOnly()
    {
        QFETCH(int, rounding);
        QFETCH(QString, multiple);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Method 0 plays no part in these rows, as none of the typed entries contains a "!".
        const LogDataModifiers m = modifiers(0, LogDataModifiers::Rounding(rounding), multiple);
        LogDataGrid g = grid();
        g.enter({1, 0});
        typeText(g, typed);
        g.leave(m);
        QCOMPARE(g.cell(1, 0).value, expected);

        // setCell() puts 101 in without typing. With Up and 5 it would turn into 105 if leave()
        // rounded whatever cell it left, so the value has to survive an enter and leave without a
        // key in between.
        g.setCell(0, 0, QStringLiteral("101"), 0); // as loaded "100", but not typed now
        g.enter({0, 0});
        g.leave(m);
        QCOMPARE(g.cell(0, 0).value, QStringLiteral("101"));
    }

    void aBadMultipleLeavesTheValueUnrounded_data()
    {
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("multiple");
        QTest::newRow("not a number") << int(LogDataModifiers::Up) << "five";
        // 3e38 still fits in a float, whose largest value is about 3.4e38, but rounding with it is
        // refused in both directions.
        QTest::newRow("down beyond the largest value") << int(LogDataModifiers::Down) << "3e38";
        QTest::newRow("up beyond the largest value") << int(LogDataModifiers::Up) << "3e38";
    }
    void aBadMultipleLeavesTheValueUnrounded()
    {
        QFETCH(int, rounding);
        QFETCH(QString, multiple);
        LogDataGrid g = grid();
        g.enter({1, 0});
        typeText(g, QStringLiteral("123"));
        const LogDataConversion result =
            g.leave(modifiers(0, LogDataModifiers::Rounding(rounding), multiple));
        // The outcome tells the caller that rounding was skipped; the typed 123 is kept, not
        // cleared.
        QCOMPARE(result.outcome, LogDataConversion::BadMultiple);
        QCOMPARE(g.cell(1, 0).value, QStringLiteral("123"));
    }

    // One grid runs through the whole chain, so later checks rest on the state that earlier steps
    // leave behind.
    void typingMarksACellOnlyWhileItDiffersFromWhatWasLoaded()
    {
        LogDataGrid g = grid();
        QVERIFY(!g.ChangesPending());
        QCOMPARE(g.cell(0, 1).flagWord(), LogDataFlags::Ignored);

        g.enter({0, 1});
        QVERIFY(!g.type(QLatin1Char('!'))); // "!" is not a first key
        g.type(QLatin1Char('3'));           // replaces the number, keeps the flag
        QCOMPARE(g.cell(0, 1).text(), QStringLiteral("X 3"));
        QCOMPARE(g.cell(0, 1).flagWord(), LogDataFlags::Ignored | LogDataFlags::Changed);
        // The key refused a moment ago is taken now, because a number stands before it.
        QVERIFY(g.type(QLatin1Char('!')));
        QCOMPARE(g.cell(0, 1).text(), QStringLiteral("X 3!"));
        // escape() goes back to the loaded text with its flag, not just one key back, and the
        // Changed mark goes with it.
        g.escape();
        QCOMPARE(g.cell(0, 1).text(), QStringLiteral("X 25"));
        QVERIFY(!g.ChangesPending());

        // After escape() the first digit starts the number afresh. If it were added to the 25, the
        // two keys would give 2525 and the cell would stay marked.
        g.type(QLatin1Char('2')); // typing the loaded value back unmarks the cell
        g.type(QLatin1Char('5'));
        QVERIFY(!g.cell(0, 1).changed());
        QVERIFY(!g.type(QLatin1Char('a')));

        g.enter({1, 1}); // Backspace on R 5 empties the cell and its flag
        g.backspace();
        QCOMPARE(g.cell(1, 1).text(), QString());
        QCOMPARE(g.cell(1, 1).flagWord(), LogDataFlags::Changed);
        // Ann's cell was typed back to its loaded value, so the emptied cell is the sole one
        // listed.
        QCOMPARE(g.changedCells(), (QList<LogDataGrid::Position>{{1, 1}}));
    }

    // The numeric keypad's decimal key gives the user's decimal separator.
    // The user's decimal separator types the decimal point; a comma that is
    // not it stays in the cell, read as a group separator only where the
    // settings group with it and three digits follow it, else refused.
    void theUsersDecimalSeparatorTypesTheDecimalPoint_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("number"); // -1: an invalid entry
        const auto row = [](const char *name, const char *settings, const char *keys,
                            const char *value, double number) {
            QTest::newRow(name) << settings << keys << value << number;
        };
        row("German, comma", "de_DE", "4,84", "4.84", 4.84);
        row("German, point", "de_DE", "4.84", "4.84", 4.84);
        // The point is taken as it is and the comma turns into a point as well. That leaves two
        // points, which is no number.
        row("German, grouped", "de_DE", "1.234,5", "1.234.5", -1);
        row("British, comma between decimals", "en_GB", "4,84", "4,84", -1);
        row("US, comma between decimals", "en_US", "4,84", "4,84", -1);
        row("Swiss, comma between decimals", "de_CH", "4,84", "4,84", -1);
        row("US, comma that groups", "en_US", "1,234.5", "1,234.5", 1234.5);
        // Three digits follow the comma, so it groups and the text reads as 12345. In the next row
        // two digits follow, and the entry is refused.
        row("British, comma that groups", "en_GB", "12,345", "12,345", 12345);
        row("US, comma before two digits", "en_US", "12,34", "12,34", -1);
        row("US, comma in the decimals", "en_US", "1.234,5", "1.234,5", -1);
        // Swiss settings do not group with a comma, so even three digits after it do not make this
        // a number.
        row("Swiss, comma where a US one would group", "de_CH", "1,234", "1,234", -1);
        row("US, point", "en_US", "4.84", "4.84", 4.84);
    }
    void theUsersDecimalSeparatorTypesTheDecimalPoint()
    {
        QFETCH(QString, settings);
        QFETCH(QString, keys);
        QFETCH(QString, value);
        QFETCH(double, number);
        // Set before the grid exists, so that typing, leaving and reading the number back all
        // happen under the same settings.
        const RegionalSettings regional(settings);
        LogDataGrid g = grid();
        g.enter({1, 0});
        typeText(g, keys);
        QCOMPARE(g.cell(1, 0).value, value);
        g.leave(modifiers(0, LogDataModifiers::None));
        QCOMPARE(g.cell(1, 0).value, value);
        float read = 0;
        // A row's number doubles as its verdict: below zero means the text must not read as a
        // number. A row can therefore not expect a negative value.
        QCOMPARE(LogDataNumber(value, read), number >= 0);
        // 4.84 is not the same number as a float and as a double, so the expected value is
        // narrowed before the two are compared.
        if (number >= 0)
            QCOMPARE(read, float(number));
    }

    void flagsNeedANumberAndCycleNoneRetestIgnore()
    {
        LogDataGrid g = grid();
        g.enter({1, 0});
        QVERIFY(!g.setFlag(LogDataFlags::Ignored)); // an empty cell takes no flag
        QCOMPARE(g.cell(1, 0).flag, qint16(0));

        g.enter({0, 0});
        QStringList seen;
        // Three steps go once round the cycle, from no flag to R, then X, then back to none.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(g.cycleFlag());
            seen.append(g.cell(0, 0).text());
        }
        QCOMPARE(seen, (QStringList{"R 100", "X 100", "100"}));

        g.enter({1, 0}); // a pending repetition entry is converted before it is flagged
        typeText(g, QStringLiteral("200!5"));
        // The flag is refused while the cell holds an unconverted entry, and the text stays
        // untouched. After leave() has turned it into 200 * 36 / 32 = 225, the same call succeeds.
        QVERIFY(!g.setFlag(LogDataFlags::Retest));
        QCOMPARE(g.cell(1, 0).text(), QStringLiteral("200!5"));
        g.leave(modifiers(0, LogDataModifiers::None));
        QVERIFY(g.setFlag(LogDataFlags::Retest));
        QCOMPARE(g.cell(1, 0).text(), QStringLiteral("R 225"));
    }

    void deleteClearsABlockFromEitherCorner()
    {
        LogDataGrid g = grid();
        // The corners are given bottom right first; the block is the same as from the top left.
        g.clearBlock({1, 1}, {0, 0});
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                QVERIFY(g.cell(r, c).isEmpty());
        QCOMPARE(g.changedCells().size(), 3); // the empty cell had nothing to clear
    }

    void newDatesKeepDateOrderAndRefuseADateInUse()
    {
        LogDataGrid g = grid();
        // insertDate() returns the index of the new column, or one of two codes when it refuses. A
        // refusal adds no column, as the count below shows.
        QCOMPARE(g.insertDate(QDate(2026, 1, 5)), LogDataGrid::DateTaken);
        // Dates the picker does not offer would be written without a date.
        QCOMPARE(g.insertDate(QDate(10000, 1, 1)), LogDataGrid::DateOutOfRange);
        QCOMPARE(g.insertDate(QDate(-5, 1, 1)), LogDataGrid::DateOutOfRange);
        QCOMPARE(g.columnCount(), 2);
        QCOMPARE(g.insertDate(QDate(2025, 12, 1)), 0);
        QCOMPARE(g.cell(0, 1).text(), QStringLiteral("100")); // moved right with its value
        QCOMPARE(g.cell(0, 2).text(), QStringLiteral("X 25"));
        QCOMPARE(g.insertDate(QDate(2030, 1, 1)), 3);
        // The header shows a two-digit year, which could be read back as 1930. Code that needs the
        // date must ask date() and not parse the header.
        QCOMPARE(g.header(3), QStringLiteral("1/1/30"));
        QCOMPARE(g.date(3), QDate(2030, 1, 1)); // not 1930: the date is kept, not parsed
        // Two empty columns were added, but nothing was typed, so there is nothing to save yet.
        QVERIFY(!g.ChangesPending());
    }

    void bulkEditsSkipEmptyCellsAndNeedAValueToFind_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QStringList>("texts"); // row by row after the edit
        QTest::addColumn<int>("changed");
        using A = LogDataBulkEdit;
        // The spaces around 25 do not keep it from being found.
        QTest::newRow("change 25 to 30 keeps the flag")
            << int(A::Change) << " 25 "
            << "30" << false << QStringList{"100", "X 30", "", "R 5"} << 1;
        // A refusal gives -1, which differs from 0 cells changed, and leaves the grid as it was.
        QTest::newRow("empty from is refused")
            << int(A::Change) << ""
            << "30" << false << QStringList{"100", "X 25", "", "R 5"} << -1;
        QTest::newRow("change to empty deletes")
            << int(A::Change) << "100"
            << "" << false << QStringList{"", "X 25", "", "R 5"} << 1;
        // The count covers cells that really change: 100 and X 25 become retests, while R 5
        // already is one and is not counted.
        QTest::newRow("set all retest skips empty cells")
            << int(A::SetAllRetest) << ""
            << "" << false << QStringList{"R 100", "R 25", "", "R 5"} << 2;
        // In the right column X 25 is already ignored, so R 5 is the one cell that changes. The
        // 100 lies outside the block and stays.
        QTest::newRow("set all ignore, highlighted right column")
            << int(A::SetAllIgnore) << ""
            << "" << true << QStringList{"100", "X 25", "", "X 5"} << 1;
        QTest::newRow("clear all flags") << int(A::ClearAll) << ""
                                         << "" << false << QStringList{"100", "25", "", "5"} << 2;
        QTest::newRow("clear retest only")
            << int(A::ClearRetest) << ""
            << "" << false << QStringList{"100", "X 25", "", "5"} << 1;
    }
    void bulkEditsSkipEmptyCellsAndNeedAValueToFind()
    {
        QFETCH(int, action);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, highlighted);
        QFETCH(QStringList, texts);
        QFETCH(int, changed);
        LogDataGrid g = grid();
        LogDataBulkEdit edit{LogDataBulkEdit::Action(action), from, to, 0};
        // The highlighted block is the right column, given from its bottom cell to its top one, so
        // the order of the corners must not matter here either.
        const int count =
            highlighted ? RunLogDataBulkEdit(g, edit, {1, 1}, {0, 1}) : RunLogDataBulkEdit(g, edit);
        QCOMPARE(count, changed);
        QStringList after;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                after.append(g.cell(r, c).text());
        QCOMPARE(after, texts);
    }
};

// Runs with a QCoreApplication, so no display is needed. A test that creates a widget could not
// live here.
QTEST_GUILESS_MAIN(TestLogDataGrid)
#include "tst_logdatagrid.moc"
