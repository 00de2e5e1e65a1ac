#include "common/ArraySorts.h"

#include "common/ExchangeOrder.h"
#include "common/KeyCompare.h"
#include "common/NumberedError.h"
#include "common/Variant.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

NumberedError emptyArray()
{
    return RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, QStringLiteral("Sort"));
}

// Pass i leaves at row i the row that comes first among rows i to n; the next
// test of the same pass reads the row that now stands at i.
template <typename Rule> void exchangeSort(VariantArray &array, Rule exchange)
{
    const int n = array.rowUpper();
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (exchange(i, j))
                array.swapRows(i, j);
}

const QVariant &keyOf(const VariantArray &array, int row, int column)
{
    return array.isTwoDimensional() ? array.at(row, column) : array.at(row);
}

bool isValidOrder(int orderCode)
{
    return orderCode == SortOrder::Descending || orderCode == SortOrder::Ascending;
}

// Whether row j's key belongs before row i's under the order code.
bool belongsBefore(const QVariant &keyJ, const QVariant &keyI, int orderCode)
{
    const KeyOrder c = CompareKeys(keyJ, keyI);
    return orderCode == SortOrder::Descending
               ? c == KeyOrder::Greater
               : orderCode == SortOrder::Ascending && c == KeyOrder::Less;
}

bool isMarker(double value)
{
    return std::fabs(value) == MissingDataMarker;
}

// The missing test of the two-key sort: the absolute value of any key but Null.
bool isMissingNumber(const QVariant &key)
{
    if (Variant::isNull(key))
        return false;
    if (const std::optional<double> value = NumericKeyValue(key))
        return isMarker(*value);
    if (key.typeId() == QMetaType::QDate)
        return isMarker(DateSerial(key.toDate().startOfDay()));
    if (key.typeId() == QMetaType::QDateTime)
        return isMarker(DateSerial(key.toDateTime()));
    throw RuntimeErrors::make(RuntimeErrors::TypeMismatch, QStringLiteral("SortArrayBy2Keys"));
}

// The fast way to the exchange sort's result: when every pair rule of a sort
// reduces to comparing ranks, ExchangeSortOrder gives the order the pair
// tests would leave, ties included. Other keys (Null, texts among numbers
// where missing values count, and the like) are sorted by the pair tests.

struct KeyColumn
{
    std::vector<PreparedKey> keys; // of rows 1 to n, from 0
    bool descending = false;
};

// The prepared keys of rows 1 to n in a column (the elements of a
// one-dimensional array), or none when a key column lies outside the array
// or the keys are not consistently ordered.
std::optional<std::vector<PreparedKey>> columnKeys(const VariantArray &array, int column)
{
    if (array.isTwoDimensional() && (column < 1 || column > array.columnUpper()))
        return std::nullopt;
    std::vector<const QVariant *> keys;
    keys.reserve(std::size_t(array.rowUpper()));
    for (int r = 1; r <= array.rowUpper(); ++r)
        keys.push_back(&keyOf(array, r, column));
    return PrepareKeys(keys);
}

bool allNumbers(const std::vector<PreparedKey> &keys)
{
    return std::ranges::all_of(keys,
                               [](const PreparedKey &k) { return k.kind == PreparedKey::Number; });
}

// Which rows hold a missing key (absolute value 99999); the keys are numbers.
std::vector<char> missingRows(const std::vector<PreparedKey> &keys)
{
    std::vector<char> missing(keys.size());
    for (std::size_t r = 0; r < keys.size(); ++r)
        missing[r] = isMarker(keys[r].number);
    return missing;
}

// Each row's rank by the key columns in turn (equal keys, equal rank); -1 for
// a missing row.
std::vector<int> ranksOf(const std::vector<KeyColumn> &columns, const std::vector<char> &missing)
{
    const auto compare = [&](int a, int b) {
        for (const KeyColumn &column : columns) {
            const int c = ComparePrepared(column.keys[std::size_t(a)], column.keys[std::size_t(b)]);
            if (c != 0)
                return column.descending ? -c : c;
        }
        return 0;
    };
    std::vector<int> rows;
    for (int r = 0; r < int(missing.size()); ++r)
        if (!missing[std::size_t(r)])
            rows.push_back(r);
    std::ranges::sort(rows, [&](int a, int b) { return compare(a, b) < 0; });
    std::vector<int> ranks(missing.size(), -1);
    int rank = -1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k == 0 || compare(rows[k - 1], rows[k]) != 0)
            ++rank;
        ranks[std::size_t(rows[k])] = rank;
    }
    return ranks;
}

void arrangeByRanks(VariantArray &array, const std::vector<KeyColumn> &columns,
                    const std::vector<char> &missing)
{
    array.arrangeRows(ExchangeSortOrder(ranksOf(columns, missing)));
}

// Each returns false, having changed nothing, when its keys need the pair tests.

bool sortedByColumn(VariantArray &array, bool blanksLast, int keyColumn, int orderCode)
{
    if (array.rowUpper() < 2 || !isValidOrder(orderCode))
        return true; // no pair leads to an exchange
    std::optional<std::vector<PreparedKey>> keys = columnKeys(array, keyColumn);
    // Missing values count alike on both sides of a pair only among numbers.
    if (!keys || (blanksLast && !allNumbers(*keys)))
        return false;
    const std::vector<char> missing =
        blanksLast ? missingRows(*keys) : std::vector<char>(keys->size(), 0);
    arrangeByRanks(array, {{std::move(*keys), orderCode == SortOrder::Descending}}, missing);
    return true;
}

bool sortedBy2Keys(VariantArray &array, bool blanksLast, int keyColumn1, int orderCode1,
                   int keyColumn2, int orderCode2)
{
    if (array.rowUpper() < 2 || !isValidOrder(orderCode1))
        return true;
    std::optional<std::vector<PreparedKey>> first = columnKeys(array, keyColumn1);
    if (!first || (blanksLast && !allNumbers(*first)))
        return false;
    const std::vector<char> missing =
        blanksLast ? missingRows(*first) : std::vector<char>(first->size(), 0);
    std::vector<KeyColumn> columns{{std::move(*first), orderCode1 == SortOrder::Descending}};
    if (array.isTwoDimensional() && keyColumn2 > 0) {
        std::optional<std::vector<PreparedKey>> second = columnKeys(array, keyColumn2);
        if (!second || (blanksLast && !allNumbers(*second)))
            return false;
        const bool descending = orderCode2 == SortOrder::Descending;
        if (blanksLast && isValidOrder(orderCode2)) {
            // A missing second key never moves forward; it orders by value
            // only when it is the last value there is.
            std::optional<double> last;
            for (std::size_t r = 0; r < second->size(); ++r) {
                const double v = (*second)[r].number;
                if (!missing[r] && (!last || (descending ? v < *last : v > *last)))
                    last = v;
            }
            for (std::size_t r = 0; r < second->size(); ++r)
                if (!missing[r] && isMarker((*second)[r].number) && (*second)[r].number != *last)
                    return false;
        }
        if (isValidOrder(orderCode2))
            columns.push_back({std::move(*second), descending});
    }
    arrangeByRanks(array, columns, missing);
    return true;
}

bool sortedByKeys(VariantArray &array, const std::array<int, 5> &keyColumns,
                  const std::array<int, 5> &orderCodes)
{
    if (array.rowUpper() < 2)
        return true;
    std::vector<KeyColumn> columns;
    const std::size_t used = array.isTwoDimensional() ? keyColumns.size() : 1;
    for (std::size_t m = 0; m < used; ++m) {
        if ((m > 0 && keyColumns[m] <= 0) || !isValidOrder(orderCodes[m]))
            break;
        std::optional<std::vector<PreparedKey>> keys = columnKeys(array, keyColumns[m]);
        if (!keys)
            return false;
        columns.push_back({std::move(*keys), orderCodes[m] == SortOrder::Descending});
    }
    if (!columns.empty())
        arrangeByRanks(array, columns, std::vector<char>(std::size_t(array.rowUpper()), 0));
    return true;
}

} // namespace

void SortArrayByColumn(VariantArray &array, bool blanksLast, int keyColumn, int orderCode)
{
    if (array.isEmpty())
        throw emptyArray();
    if (sortedByColumn(array, blanksLast, keyColumn, orderCode))
        return;
    exchangeSort(array, [&](int i, int j) {
        if (!isValidOrder(orderCode))
            return false;
        const QVariant &keyI = keyOf(array, i, keyColumn);
        const QVariant &keyJ = keyOf(array, j, keyColumn);
        if (blanksLast) {
            // Against a numeric key both markers count; against any other key
            // only a value equal to 99999.
            if (const std::optional<double> valueI = NumericKeyValue(keyI)) {
                if (isMarker(*valueI))
                    return true;
                if (const std::optional<double> valueJ = NumericKeyValue(keyJ);
                    valueJ && isMarker(*valueJ))
                    return false;
            } else {
                if (CompareKeys(keyI, MissingDataMarker) == KeyOrder::Equal)
                    return true;
                if (CompareKeys(keyJ, MissingDataMarker) == KeyOrder::Equal)
                    return false;
            }
        }
        return belongsBefore(keyJ, keyI, orderCode);
    });
}

void SortArrayByColumn(std::span<float> values, bool blanksLast, int orderCode)
{
    QVariantList list;
    list.reserve(qsizetype(values.size()));
    for (const float v : values)
        list.append(v);
    VariantArray array = VariantArray::fromValues(list);
    SortArrayByColumn(array, blanksLast, 1, orderCode);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = array.at(int(i) + 1).toFloat();
}

void SortArrayBy2Keys(VariantArray &array, bool blanksLast, int keyColumn1, int orderCode1,
                      int keyColumn2, int orderCode2)
{
    if (array.isEmpty())
        throw emptyArray();
    if (sortedBy2Keys(array, blanksLast, keyColumn1, orderCode1, keyColumn2, orderCode2))
        return;
    exchangeSort(array, [&](int i, int j) {
        if (!isValidOrder(orderCode1))
            return false;
        const QVariant &keyI = keyOf(array, i, keyColumn1);
        const QVariant &keyJ = keyOf(array, j, keyColumn1);
        if (blanksLast) {
            if (isMissingNumber(keyI))
                return true;
            if (isMissingNumber(keyJ))
                return false;
        }
        if (belongsBefore(keyJ, keyI, orderCode1))
            return true;
        if (!array.isTwoDimensional() || keyColumn2 <= 0 ||
            CompareKeys(keyJ, keyI) != KeyOrder::Equal)
            return false;
        const QVariant &secondI = array.at(i, keyColumn2);
        const QVariant &secondJ = array.at(j, keyColumn2);
        if (blanksLast && isMissingNumber(secondJ))
            return false;
        return belongsBefore(secondJ, secondI, orderCode2);
    });
}

void SortArrayByKeys(VariantArray &array, const std::array<int, 5> &keyColumns,
                     const std::array<int, 5> &orderCodes)
{
    if (array.isEmpty())
        throw emptyArray();
    if (sortedByKeys(array, keyColumns, orderCodes))
        return;
    exchangeSort(array, [&](int i, int j) {
        if (!array.isTwoDimensional())
            return belongsBefore(array.at(j), array.at(i), orderCodes[0]);
        for (std::size_t m = 0; m < keyColumns.size(); ++m) {
            if ((m > 0 && keyColumns[m] <= 0) || !isValidOrder(orderCodes[m]))
                return false;
            const QVariant &keyI = array.at(i, keyColumns[m]);
            const QVariant &keyJ = array.at(j, keyColumns[m]);
            if (belongsBefore(keyJ, keyI, orderCodes[m]))
                return true;
            if (CompareKeys(keyJ, keyI) != KeyOrder::Equal)
                return false;
        }
        return false;
    });
}
