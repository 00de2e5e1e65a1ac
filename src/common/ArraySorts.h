#pragma once

#include "common/VariantArray.h"

#include <array>
#include <span>
#include <utility>

// Exchange sorts of rows 1 to n of a VariantArray, in place; row 0 and column 0
// never take part. Keys compare as CompareKeys (KeyCompare.h) says; a Null key
// never causes an exchange. The sorts are not stable: rows come out in the
// order the exchange sort leaves them, ties included, which for keys of one
// consistent order (no Null, and missing values only among numbers) is found
// in O(n log n) without its pair tests. Any error (a key column outside the
// array, an array without elements) raises a NumberedError; the exchanges
// made until then stay.

// Marks a missing value in ranking and sorting arrays, as 99999 or -99999.
inline constexpr int MissingDataMarker = 99999;

// Order codes; any other code makes a key decide nothing.
namespace SortOrder {
inline constexpr int Descending = 1;
inline constexpr int Ascending = 2;
} // namespace SortOrder

// By one key: the elements of a one-dimensional array, or the key column of a
// two-dimensional one. With blanksLast, rows whose key is missing (a numeric key
// of absolute value 99999) go behind all others.
void SortArrayByColumn(VariantArray &array, bool blanksLast, int keyColumn, int orderCode);
// The same for plain numbers, such as a bar's plate weights: all elements sort.
void SortArrayByColumn(std::span<float> values, bool blanksLast, int orderCode);

// By key column 1, then, on a tie and when keyColumn2 > 0, by key column 2.
// With blanksLast, a missing first key goes behind every present one, and a
// row with a missing second key is never moved forward past a row of the same
// first key. A key tested for missing that is a text not reading as a number
// raises NumberedError(TypeMismatch).
void SortArrayBy2Keys(VariantArray &array, bool blanksLast, int keyColumn1, int orderCode1,
                      int keyColumn2 = 0, int orderCode2 = 0);

// By up to five keys, each consulted only on a tie of all keys before it; a key
// column of 0 or less (after the first) or an order code other than 1 and 2 ends
// the comparison. A one-dimensional array sorts by its elements with the first
// order code. 99999 has no special meaning here.
void SortArrayByKeys(VariantArray &array, const std::array<int, 5> &keyColumns,
                     const std::array<int, 5> &orderCodes);

// Exchanges two values held by the caller.
template <typename T> void SwapValues(T &a, T &b)
{
    using std::swap;
    swap(a, b);
}
