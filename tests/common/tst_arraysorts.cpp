/*
 * Checks the array sorts against tables of expected orders and against a plain exchange sort
 * written here. Rows are built as lists, copied by arrayOf into a VariantArray, sorted in place
 * and read back as texts or ids. Tied and missing rows may change places among themselves, so
 * their final order is part of the result and follows from which pairs are tested and when. Qt
 * Test calls a slot ending in _data first, then its namesake once for each data row.
 */
#include "common/ArraySorts.h"
#include "common/KeyCompare.h"
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "support/ErrorNumberOf.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using Rows = QList<QVariantList>;

// Rows 1 to n with columns 1 to c; row 0 and column 0 hold markers that no
// sort may move.
VariantArray arrayOf(const Rows &rows)
{
    // value(0) gives an empty list when there are no rows, so the array then has no columns. The
    // first row sets the width; each later row needs at least as many cells, because at(c - 1)
    // must stay in range.
    const int columns = int(rows.value(0).size());
    VariantArray array(int(rows.size()), columns);
    for (int c = 0; c <= columns; ++c)
        array.at(0, c) = QStringLiteral("row0");
    for (int r = 1; r <= rows.size(); ++r) {
        // The marker names the position, not the content: after a sort, row r must still hold
        // col0-r whichever row has moved there.
        array.at(r, 0) = QStringLiteral("col0-%1").arg(r);
        for (int c = 1; c <= columns; ++c)
            array.at(r, c) = rows.at(r - 1).at(c - 1);
    }
    return array;
}

// Null and Empty get words of their own, so that an expected list can tell them from an empty
// text.
QString textOf(const QVariant &v)
{
    if (Variant::isNull(v))
        return QStringLiteral("Null");
    if (Variant::isEmpty(v))
        return QStringLiteral("Empty");
    return v.toString();
}

// Column c of rows 1 to n as texts.
QStringList columnOf(const VariantArray &array, int column)
{
    QStringList texts;
    // A one-dimensional array is read by row alone and the column is ignored, so the same expected
    // list serves both shapes.
    for (int r = 1; r <= array.rowUpper(); ++r)
        texts.append(textOf(array.isTwoDimensional() ? array.at(r, column) : array.at(r)));
    return texts;
}

// "M" in the expected list stands for either marker, 99999 or -99999.
bool matches(const QStringList &actual, const QStringList &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        // The text is turned back into a number for "M"; a text that is no number gives 0 and so
        // fails to match.
        const bool ok = expected.at(i) == QLatin1String("M")
                            ? std::abs(actual.at(i).toDouble()) == MissingDataMarker
                            : actual.at(i) == expected.at(i);
        if (!ok)
            return false;
    }
    return true;
}

const QVariant N = Variant::null();
const QVariant E = Variant::empty();
QVariant t(const char *text)
{
    return QString::fromLatin1(text);
}

// The exchange sort as the pair rules give it, for comparing the sorts'
// results, ties and missing values included, on many arrays.
using PairRule = std::function<bool(const QVariantList &i, const QVariantList &j)>;
// Works on its own copy, so the caller can pass the same rows again. Row i is read afresh after
// each swap, which is what moves ties: for keys 2, 2, 1 in rows a, b, c, the first pass swaps a
// with c and leaves c, b, a, and the equal pair b, a then stays.
QList<QVariantList> exchangeSorted(QList<QVariantList> rows, const PairRule &exchange)
{
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (exchange(rows.at(i), rows.at(j)))
                rows.swapItemsAt(i, j);
    return rows;
}

// True when a must stand ahead of b in the given order. Equal keys, and an order code that is
// neither Ascending nor Descending, give false, so no exchange follows from them.
bool before(const QVariant &a, const QVariant &b, int order)
{
    const KeyOrder c = CompareKeys(a, b);
    return order == SortOrder::Descending ? c == KeyOrder::Greater
                                          : order == SortOrder::Ascending && c == KeyOrder::Less;
}

// A text that is no number converts to 0 and is no marker, while either sign of the marker value
// counts.
bool isMarker(const QVariant &key)
{
    return std::abs(key.toDouble()) == MissingDataMarker;
}

// Column 1 of every row, in the array's order.
QVariantList idsOf(const VariantArray &array)
{
    QVariantList ids;
    for (int r = 1; r <= array.rowUpper(); ++r)
        ids.append(array.at(r, 1));
    return ids;
}

// The lists count from 0 and the array from 1, so element 0 here is the same cell as column 1 in
// the overload above.
QVariantList idsOf(const QList<QVariantList> &rows)
{
    QVariantList ids;
    for (const QVariantList &row : rows)
        ids.append(row.at(0));
    return ids;
}

} // namespace

class TestArraySorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is run on a one-dimensional array and again as the middle column of a wider one, so
    // the expected list must hold for both.
    void sortByColumnOrdersKeysOfEveryKind_data()
    {
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<bool>("blanksLast");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        const int Desc = SortOrder::Descending;
        const int Asc = SortOrder::Ascending;

        QTest::newRow("single element") << QVariantList{5} << true << Asc << QStringList{"5"};
        QTest::newRow("descending, missing last") << QVariantList{5, 99999, 7, -99999, 3} << true
                                                  << Desc << QStringList{"7", "5", "3", "M", "M"};
        // Without blanksLast the markers are plain numbers: 99999 leads a descending order and
        // -99999 ends it.
        QTest::newRow("descending, markers by value")
            << QVariantList{5, 99999, 7, -99999, 3} << false << Desc
            << QStringList{"99999", "7", "5", "3", "-99999"};
        QTest::newRow("ascending, missing last") << QVariantList{5, 99999, 7, -99999, 3} << true
                                                 << Asc << QStringList{"3", "5", "7", "M", "M"};
        QTest::newRow("float marker counts as missing")
            << QVariantList{99999.0f, 2.5f, 1.0f} << true << Asc << QStringList{"1", "2.5", "M"};
        QTest::newRow("numeric text marker counts as missing")
            << QVariantList{t("99999"), 3, 1} << true << Asc << QStringList{"1", "3", "M"};
        // The other key is a text, so -99999 is compared as a number, and numbers sort before
        // texts. Taken as missing it would have stayed last.
        QTest::newRow("-99999 is no marker against a text")
            << QVariantList{t("x"), -99999} << true << Asc << QStringList{"-99999", "x"};
        // No comparison with Null leads to an exchange, so it keeps its place while the others
        // sort around it: 3 and 1 trade places across it, giving 1, Null, 3, 2, and then 3 and 2
        // trade.
        QTest::newRow("Null never moves")
            << QVariantList{3, N, 1, 2} << false << Asc << QStringList{"1", "Null", "2", "3"};
        // Numbers, with Empty among them, come before texts, so 10 precedes "A" although both
        // texts were given around it.
        QTest::newRow("mixed kinds ascending") << QVariantList{t("b"), 10, t("A"), E} << false
                                               << Asc << QStringList{"Empty", "10", "A", "b"};
        QTest::newRow("mixed kinds descending") << QVariantList{t("b"), 10, t("A"), E} << false
                                                << Desc << QStringList{"b", "A", "10", "Empty"};
        QTest::newRow("numeric text compares as text")
            << QVariantList{t("Strength"), t("2011")} << false << Asc
            << QStringList{"2011", "Strength"};
        // The same two texts as above in sorted order already: the result must not depend on which
        // of them is met first.
        QTest::newRow("numeric text compares as text, other start")
            << QVariantList{t("2011"), t("Strength")} << false << Asc
            << QStringList{"2011", "Strength"};
        QTest::newRow("upper case before lower case")
            << QVariantList{t("b"), t("B"), t("a"), t("A")} << false << Asc
            << QStringList{"A", "B", "a", "b"};
        QTest::newRow("Empty counts as 0")
            << QVariantList{3, E, 1} << true << Asc << QStringList{"Empty", "1", "3"};
        // true comes out before 0, so it sorts as a value below zero and not as 1. Both dates are
        // greater than either.
        QTest::newRow("Booleans and dates by value")
            << QVariantList{QDate(2004, 1, 2), QDate(2003, 5, 5), true, 0} << false << Asc
            << QStringList{"true", "0", "2003-05-05", "2004-01-02"};
        QTest::newRow("order code 0 leaves the order")
            << QVariantList{3, 1, 2} << true << 0 << QStringList{"3", "1", "2"};
    }
    void sortByColumnOrdersKeysOfEveryKind()
    {
        QFETCH(QVariantList, keys);
        QFETCH(bool, blanksLast);
        QFETCH(int, order);
        QFETCH(QStringList, expected);

        VariantArray oneDimensional = VariantArray::fromValues(keys);
        SortArrayByColumn(oneDimensional, blanksLast, 1, order);
        QVERIFY2(matches(columnOf(oneDimensional, 1), expected),
                 qPrintable(columnOf(oneDimensional, 1).join(u',')));

        // The same keys in column 2 of rows with three columns move whole rows.
        Rows rows;
        // Column 1 keeps the starting position and column 3 a name made from it, so a row torn
        // apart by the sort shows up as a pair that no longer agrees.
        for (int i = 0; i < keys.size(); ++i)
            rows.append({i + 1, keys.at(i), QStringLiteral("r%1").arg(i + 1)});
        VariantArray array = arrayOf(rows);
        SortArrayByColumn(array, blanksLast, 2, order);
        QVERIFY(matches(columnOf(array, 2), expected));
        // Columns 1 and 3 must have travelled together, while column 0 must still match the row's
        // present position.
        for (int r = 1; r <= array.rowUpper(); ++r) {
            const int from = array.at(r, 1).toInt();
            QCOMPARE(array.at(r, 3).toString(), QStringLiteral("r%1").arg(from));
            QCOMPARE(array.at(r, 0).toString(), QStringLiteral("col0-%1").arg(r));
        }
        QCOMPARE(array.at(0, 2).toString(), QStringLiteral("row0"));
    }

    // Fixes where rows with equal or missing keys end up. A stable sort would fail the second and
    // third cases.
    void sortByColumnMovesRowsInItsOwnOrder_data()
    {
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<bool>("blanksLast");
        QTest::addColumn<QString>("expected"); // row names a, b, c ... in their new order
        QTest::newRow("equal keys keep their order") << QVariantList{2, 2, 2} << true << "abc";
        // The pass for the first place swaps a with c, and b and a are then equal and stay: a, b,
        // c becomes c, b, a.
        QTest::newRow("equal keys exchanged with a third")
            << QVariantList{2, 2, 1} << true << "cba";
        // A missing key in the earlier row calls for an exchange even when the later key is
        // missing too. The first pass turns abcd into dabc, the second into dcab and the last into
        // dcba.
        QTest::newRow("all missing come out reversed")
            << QVariantList{99999, -99999, 99999, 99999} << true << "dcba";
    }
    void sortByColumnMovesRowsInItsOwnOrder()
    {
        QFETCH(QVariantList, keys);
        QFETCH(bool, blanksLast);
        QFETCH(QString, expected);
        Rows rows;
        for (int i = 0; i < keys.size(); ++i)
            rows.append({QString(QChar(u'a' + i)), keys.at(i)});
        VariantArray array = arrayOf(rows);
        SortArrayByColumn(array, blanksLast, 2, SortOrder::Ascending);
        QCOMPARE(columnOf(array, 1).join(QString()), expected);
    }

    void plateWeightsComeOutHeaviestFirst()
    {
        // The std::array overload takes no column. The unused places hold 0, which a descending
        // order moves behind the weights: 45, 0, 25, 35 becomes 45, 35, 25, 0.
        std::array<float, 10> weights{45, 0, 25, 35, 0, 0, 0, 0, 0, 0};
        SortArrayByColumn(weights, false, SortOrder::Descending);
        QCOMPARE(weights, (std::array<float, 10>{45, 35, 25, 0, 0, 0, 0, 0, 0, 0}));
    }

    void sortByTwoKeys_data()
    {
        QTest::addColumn<Rows>("rows"); // name, key 1, key 2
        QTest::addColumn<int>("order1");
        QTest::addColumn<int>("keyColumn2");
        QTest::addColumn<int>("order2");
        QTest::addColumn<QString>("expected");
        const int Desc = SortOrder::Descending;
        const int Asc = SortOrder::Ascending;
        // A missing second key in the later row blocks the exchange, but in the earlier row it is
        // compared by value. First a and c trade places (7 over 5), giving c, b, a; then 5 is not
        // greater than 99999, so b stays ahead of a.
        QTest::newRow("second key descending, 99999 stays ahead of smaller")
            << Rows{{"a", 1, 5}, {"b", 1, 99999}, {"c", 1, 7}} << Asc << 3 << Desc << "cba";
        // Here the last step differs from the row above: 5 is greater than -99999, so b and a
        // trade places and give c, a, b.
        QTest::newRow("second key descending, -99999 last")
            << Rows{{"a", 1, 5}, {"b", 1, -99999}, {"c", 1, 7}} << Asc << 3 << Desc << "cab";
        QTest::newRow("second key ascending, -99999 before 5 stays")
            << Rows{{"a", 1, -99999}, {"b", 1, 5}} << Asc << 3 << Asc << "ab";
        // By value -99999 would go ahead of 5, but as the later row's missing key it prevents the
        // exchange. With the row above, either starting order is left as it is.
        QTest::newRow("second key ascending, -99999 after 5 stays")
            << Rows{{"a", 1, 5}, {"b", 1, -99999}} << Asc << 3 << Asc << "ab";
        // The marker in a gives way to each later row: a trades with b, c then takes the first
        // place from b by value, and a trades with b again, giving c, b, a.
        QTest::newRow("missing first key goes last")
            << Rows{{"a", 99999, 5}, {"b", 2, 7}, {"c", 1, 3}} << Asc << 3 << Asc << "cba";
        QTest::newRow("positions, then scores")
            << Rows{{"a", 2, 10}, {"b", 1, 5}, {"c", 2, 30}, {"d", 1, 8}} << Asc << 3 << Desc
            << "dbca";
        // Column 0 means that there is no second key. The next case has the same keys with column
        // 3 set, and 3 before 2 then turns the rows round.
        QTest::newRow("no second key orders by the first only")
            << Rows{{"a", 1, 2}, {"b", 1, 3}} << Asc << 0 << Desc << "ab";
        QTest::newRow("second key set")
            << Rows{{"a", 1, 2}, {"b", 1, 3}} << Asc << 3 << Desc << "ba";
        QTest::newRow("order code 0 leaves the order")
            << Rows{{"a", 3, 1}, {"b", 1, 1}} << 0 << 3 << Asc << "ab";
    }
    void sortByTwoKeys()
    {
        QFETCH(Rows, rows);
        QFETCH(int, order1);
        QFETCH(int, keyColumn2);
        QFETCH(int, order2);
        QFETCH(QString, expected);
        VariantArray array = arrayOf(rows);
        SortArrayBy2Keys(array, true, 2, order1, keyColumn2, order2);
        QCOMPARE(columnOf(array, 1).join(QString()), expected);
    }

    // With blanksLast set, a text in the first key column raises an error here, whereas
    // SortArrayByColumn accepts the text "x" under the same flag.
    void sortByTwoKeysRejectsATextTestedForMissing()
    {
        VariantArray array = arrayOf({{"a", t("x")}, {"b", 1}});
        QCOMPARE(errorNumberOf([&] { SortArrayBy2Keys(array, true, 2, SortOrder::Ascending); }),
                 RuntimeErrors::TypeMismatch);
    }

    void sortByKeys_data()
    {
        QTest::addColumn<Rows>("rows"); // name, keys in columns 2 to 4
        QTest::addColumn<QList<int>>("keyColumns");
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QString>("expected");
        const int Desc = SortOrder::Descending;
        const int Asc = SortOrder::Ascending;
        const Rows tied{{"a", 1, t("x"), 2}, {"b", 1, t("x"), 1}};
        // Key column 0 ends the list even though a later column is set: columns 2 and 4 are given,
        // but the tie in column 2 is final and the smaller value in column 4 is never used.
        QTest::newRow("unset second key ends the comparison")
            << tied << QList<int>{2, 0, 4, 0, 0} << QList<int>{Asc, Asc, Asc, 0, 0} << "ab";
        QTest::newRow("third key decides a tie of two")
            << tied << QList<int>{2, 3, 4, 0, 0} << QList<int>{Asc, Asc, Asc, 0, 0} << "ba";
        // The tie in column 2 leads to the key with code 0, which stops the comparison before
        // column 4 could decide it.
        QTest::newRow("order code 0 on a later key ends it")
            << tied << QList<int>{2, 3, 4, 0, 0} << QList<int>{Asc, 0, Asc, 0, 0} << "ab";
        QTest::newRow("first key descending, second ascending")
            << Rows{{"a", 1, t("Lee"), 0}, {"b", 2, t("Kim"), 0}, {"c", 2, t("Ames"), 0}}
            << QList<int>{2, 3, 0, 0, 0} << QList<int>{Desc, Asc, 0, 0, 0} << "cba";
        // SortArrayByKeys has no blanksLast flag, so the markers are ordered as the numbers -99999
        // and 99999.
        QTest::newRow("markers sort by value")
            << Rows{{"a", 99999, 0, 0}, {"b", 5, 0, 0}, {"c", -99999, 0, 0}}
            << QList<int>{2, 0, 0, 0, 0} << QList<int>{Asc, 0, 0, 0, 0} << "cba";
        QTest::newRow("order code 0 on the first key")
            << Rows{{"a", 3, 0, 0}, {"b", 1, 0, 0}} << QList<int>{2, 0, 0, 0, 0}
            << QList<int>{0, Asc, 0, 0, 0} << "ab";
    }
    void sortByKeys()
    {
        QFETCH(Rows, rows);
        QFETCH(QList<int>, keyColumns);
        QFETCH(QList<int>, orders);
        QFETCH(QString, expected);
        // The test data carry lists while the sort takes fixed arrays of five. A list longer than
        // five would write past the end, so the data rows must keep to that length.
        std::array<int, 5> columns{};
        std::array<int, 5> codes{};
        std::copy(keyColumns.begin(), keyColumns.end(), columns.begin());
        std::copy(orders.begin(), orders.end(), codes.begin());
        VariantArray array = arrayOf(rows);
        SortArrayByKeys(array, columns, codes);
        QCOMPARE(columnOf(array, 1).join(QString()), expected);
    }

    void sortByKeysOfAOneDimensionalArrayUsesTheFirstOrder()
    {
        VariantArray array = VariantArray::fromValues({t("Squat"), t("Bench"), t("Clean")});
        SortArrayByKeys(array, {1, 0, 0, 0, 0}, {SortOrder::Ascending, 0, 0, 0, 0});
        QCOMPARE(columnOf(array, 1), (QStringList{"Bench", "Clean", "Squat"}));
    }

    void badArraysRaiseSubscriptOutOfRange()
    {
        VariantArray none;
        QCOMPARE(errorNumberOf([&] { SortArrayByColumn(none, false, 1, SortOrder::Ascending); }),
                 RuntimeErrors::SubscriptOutOfRange);
        // The array has columns 0 to 2, so 3 is the first one past the end; the next check goes
        // below the lower bound with -1.
        VariantArray array = arrayOf({{1, 2}, {3, 4}});
        QCOMPARE(errorNumberOf([&] { SortArrayByColumn(array, false, 3, SortOrder::Ascending); }),
                 RuntimeErrors::SubscriptOutOfRange);
        QCOMPARE(errorNumberOf([&] {
                     SortArrayByKeys(array, {-1, 0, 0, 0, 0}, {SortOrder::Ascending, 0, 0, 0, 0});
                 }),
                 RuntimeErrors::SubscriptOutOfRange);
        // A single row makes no pair test, so nothing is read.
        VariantArray single = arrayOf({{1, 2}});
        QCOMPARE(errorNumberOf([&] { SortArrayByColumn(single, false, 9, SortOrder::Ascending); }),
                 0);
    }

    // Many ties and missing values, in teams of up to 70: every sort leaves
    // the rows exactly where the pair tests of the exchange sort leave them.
    void sortsLeaveRowsWhereTheExchangeSortLeavesThem()
    {
        // The fixed seed gives the same rows in each run, so a failing round can be repeated from
        // its number.
        QRandomGenerator random(45);
        const QStringList names{"Ames", "Kim", "Lee", "lee"};
        for (int round = 0; round < 400; ++round) {
            // The upper end is excluded, so a round has 1 to 69 rows. A spread of 1 makes every
            // unmarked number 0, and a spread of 5 gives 0 to 2 in steps of a half.
            const int n = int(random.bounded(1, 70));
            const int spread = int(random.bounded(1, 6)); // few values: many ties
            QList<QVariantList> rows;
            for (int r = 0; r < n; ++r) {
                // Two rolls in ten give a marker, one for each sign, so rows often meet with both
                // keys missing.
                const auto number = [&]() -> QVariant {
                    const int roll = int(random.bounded(10));
                    if (roll == 0)
                        return MissingDataMarker;
                    if (roll == 1)
                        return -MissingDataMarker;
                    return float(random.bounded(spread)) / 2;
                };
                // The id is unique within a round, so comparing ids compares the exact row order,
                // ties included. The braces evaluate the calls from left to right, which keeps the
                // random sequence fixed.
                rows.append({r + 1, number(), number(), names.at(random.bounded(4))});
            }
            const int order1 = int(random.bounded(3));
            const int order2 = int(random.bounded(3));
            const bool blanksLast = random.bounded(2) == 1;
            const QString what = QStringLiteral("round %1: %2 rows, orders %3 %4, blanks last %5")
                                     .arg(round)
                                     .arg(n)
                                     .arg(order1)
                                     .arg(order2)
                                     .arg(blanksLast);

            // The pair rules on the first key: exchange, keep, or a tie.
            const auto firstKey = [&](const QVariantList &i,
                                      const QVariantList &j) -> std::optional<bool> {
                // An order code of 0 is a decision to keep the pair, not a tie, so the second key
                // is not consulted.
                if (order1 == 0)
                    return false;
                // The earlier row is tested first: when both keys are missing the pair is
                // exchanged, which is why missing rows come out reversed.
                if (blanksLast && isMarker(i.at(1)))
                    return true;
                if (blanksLast && isMarker(j.at(1)))
                    return false;
                if (before(j.at(1), i.at(1), order1))
                    return true;
                // Neither key is ahead in the wanted direction. If they are also not equal the
                // pair is settled as it stands; an empty result, which hands over to the next key,
                // is left for true equality.
                if (CompareKeys(j.at(1), i.at(1)) != KeyOrder::Equal)
                    return false;
                return std::nullopt;
            };
            const PairRule byColumn = [&](const QVariantList &i, const QVariantList &j) {
                return firstKey(i, j).value_or(false);
            };
            const PairRule byTwoKeys = [&](const QVariantList &i, const QVariantList &j) {
                if (const std::optional<bool> decided = firstKey(i, j))
                    return *decided;
                // Unlike for the first key, just the later row is tested for a marker. One in the
                // earlier row falls through to the comparison by value.
                if (blanksLast && isMarker(j.at(2)))
                    return false;
                return before(j.at(2), i.at(2), order2);
            };
            // These index the row lists from 0; the call to SortArrayByKeys below names the same
            // cells as columns 4, 2 and 3.
            const std::array<int, 3> keyColumns{3, 1, 2}; // name, first key, second key
            const std::array<int, 3> orders{order1, order2, order1};
            // Goes on to the next key just on equality, and blanksLast plays no part in it, so
            // markers count by value.
            const PairRule byKeys = [&](const QVariantList &i, const QVariantList &j) {
                for (std::size_t m = 0; m < keyColumns.size(); ++m) {
                    if (orders[m] == 0)
                        return false;
                    const QVariant &ki = i.at(keyColumns[m]);
                    const QVariant &kj = j.at(keyColumns[m]);
                    if (before(kj, ki, orders[m]))
                        return true;
                    if (CompareKeys(kj, ki) != KeyOrder::Equal)
                        return false;
                }
                return false;
            };

            // Each sort reorders its array in place, so a fresh one is built from the untouched
            // rows before each of the three comparisons.
            VariantArray array = arrayOf(rows);
            SortArrayByColumn(array, blanksLast, 2, order1);
            QVERIFY2(idsOf(array) == idsOf(exchangeSorted(rows, byColumn)), qPrintable(what));
            array = arrayOf(rows);
            SortArrayBy2Keys(array, blanksLast, 2, order1, 3, order2);
            QVERIFY2(idsOf(array) == idsOf(exchangeSorted(rows, byTwoKeys)), qPrintable(what));
            array = arrayOf(rows);
            SortArrayByKeys(array, {4, 2, 3, 0, 0}, {order1, order2, order1, 0, 0});
            QVERIFY2(idsOf(array) == idsOf(exchangeSorted(rows, byKeys)), qPrintable(what));
        }
    }

    void swapValuesExchangesTheCallersValues()
    {
        qint16 a = 7;
        qint16 b = 3;
        SwapValues(a, b);
        QCOMPARE(a, qint16(3));
        QCOMPARE(b, qint16(7));
    }
};

// The guiless form runs without a window system. The test class stands in a source file, so the
// moc output included below supplies the meta-object through which Qt Test finds the slots.
QTEST_GUILESS_MAIN(TestArraySorts)
#include "tst_arraysorts.moc"
