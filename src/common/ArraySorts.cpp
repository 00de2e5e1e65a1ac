#include "common/ArraySorts.h"

#include "common/KeyCompare.h"
#include "common/NumberedError.h"
#include "common/Variant.h"

#include <QDateTime>

#include <cmath>

namespace {

// Pass i leaves at row i the row that comes first among rows i to n; the next
// test of the same pass reads the row that now stands at i.
template <typename Rule> void exchangeSort(VariantArray &array, Rule exchange)
{
    if (array.isEmpty())
        throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, QStringLiteral("Sort"));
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

} // namespace

void SortArrayByColumn(VariantArray &array, bool blanksLast, int keyColumn, int orderCode)
{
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
