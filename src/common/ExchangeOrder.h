#pragma once

#include <span>
#include <vector>

// The order in which the array sorts' exchange sort leaves rows, found in
// O(n log n) rather than with its n(n - 1)/2 pair tests, for rows whose pair
// rule reduces to a rank: a row exchanges with a later row of a lower rank,
// never with one of the same rank (-1 marks a row whose key is missing: it
// exchanges with every later row and no present row exchanges with it).
// Returns the positions (from 0) of the given rows in the order the sort
// leaves them.
//
// How: the exchange sort of rows 1 to j equals the exchange sort of rows 1 to
// j - 1 followed by one pass that inserts row j. That pass puts a present row
// behind the present rows of lower or equal rank, and moves the first row of
// every group of equal higher rank to the end of its group; a missing row
// goes in front of the missing rows, which are last and never move otherwise.
// So each group keeps a ring of its rows whose head advances once for every
// later row of a lower rank.
std::vector<int> ExchangeSortOrder(std::span<const int> ranks);
