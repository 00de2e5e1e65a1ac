#include "common/ExchangeOrder.h"

#include <algorithm>
#include <bit>

namespace {

// Counts per position, with the sum below a position and the search for the
// k-th counted position in O(log n) each (a Fenwick tree).
class CountTree
{
public:
    explicit CountTree(int size) : m_tree(std::size_t(size) + 1, 0) {}

    void add(int at, int amount)
    {
        for (std::size_t i = std::size_t(at) + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += amount;
    }
    int below(int at) const
    {
        int sum = 0;
        for (std::size_t i = std::size_t(at); i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The position of the k-th count (from 0), when every count is 0 or 1.
    int find(int k) const
    {
        std::size_t position = 0;
        for (std::size_t step = std::bit_floor(m_tree.size() - 1); step > 0; step >>= 1) {
            if (position + step < m_tree.size() && m_tree[position + step] <= k) {
                position += step;
                k -= m_tree[position];
            }
        }
        return int(position);
    }

private:
    std::vector<int> m_tree;
};

// The rows of one rank. Its ring is kept as a list into which each new row
// is inserted just before the head; the insert positions are recorded and
// the list built once at the end.
struct Group
{
    int size = 0;
    int head = 0;
    int lowerSeen = 0; // rows of lower rank when the head was last brought up to date
    std::vector<int> insertAt;
    std::vector<int> rows;
};

// The list that inserting rows[k] at insertAt[k], in turn, builds: taken
// backwards, each row takes the free place that many free places in.
std::vector<int> listOf(const Group &group)
{
    const int n = int(group.rows.size());
    CountTree free(n);
    for (int i = 0; i < n; ++i)
        free.add(i, 1);
    std::vector<int> list(std::size_t(n), 0);
    for (int k = n - 1; k >= 0; --k) {
        const int place = free.find(group.insertAt[std::size_t(k)]);
        list[std::size_t(place)] = group.rows[std::size_t(k)];
        free.add(place, -1);
    }
    return list;
}

} // namespace

std::vector<int> ExchangeSortOrder(std::span<const int> ranks)
{
    int rankCount = 0;
    for (const int rank : ranks)
        rankCount = std::max(rankCount, rank + 1);
    std::vector<Group> groups(static_cast<std::size_t>(rankCount));
    CountTree arrived(rankCount);
    std::vector<int> missing;
    for (int row = 0; row < int(ranks.size()); ++row) {
        const int rank = ranks[std::size_t(row)];
        if (rank < 0) {
            missing.push_back(row);
            continue;
        }
        Group &group = groups[std::size_t(rank)];
        const int lower = arrived.below(rank);
        if (group.size == 0) {
            group.insertAt.push_back(0);
        } else {
            group.head = (group.head + lower - group.lowerSeen) % group.size;
            group.insertAt.push_back(group.head);
            ++group.head; // the head row stands one place further on
        }
        group.rows.push_back(row);
        ++group.size;
        group.lowerSeen = lower;
        arrived.add(rank, 1);
    }

    std::vector<int> order;
    order.reserve(ranks.size());
    for (int rank = 0; rank < rankCount; ++rank) {
        const Group &group = groups[std::size_t(rank)];
        if (group.size == 0)
            continue;
        const int head = (group.head + arrived.below(rank) - group.lowerSeen) % group.size;
        const std::vector<int> list = listOf(group);
        order.insert(order.end(), list.begin() + head, list.end());
        order.insert(order.end(), list.begin(), list.begin() + head);
    }
    order.insert(order.end(), missing.rbegin(), missing.rend());
    return order;
}
