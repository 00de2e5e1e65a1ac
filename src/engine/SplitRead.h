#pragma once

#include "engine/ReadSource.h"

#include <functional>
#include <vector>

class Database;

// A large read split into parts that run at once, each on a connection of its
// own, for reads whose rows can be told apart in advance (the History of one
// group of sheets per part, say).
namespace SplitRead {

// How many parts a read of `db` may run in: `wanted`, within the machine's
// threads; 1 when other connections could not read what `db`'s own reads:
// a file held exclusively, a write transaction open (its changes are seen on
// its own connection alone), a write-ahead log (each connection reads the file
// as it was when it began) or a file moved or removed since it was opened.
int partsFor(Database &db, int wanted);

// Runs `read` for parts 0 to parts - 1 and waits for all of them. Part 0 runs
// on this thread on `db`'s own connection, the others at once, each on a
// thread and a ReaderConnection of its own, while `db`'s read transaction
// keeps every writer out, so that all parts read the same state of the file.
// A part that fails on its own connection is read again on `db`'s: an error
// raised here is the one a read on `db` alone would raise. `read` is called
// from several threads at once and must only read what it shares.
void runParts(Database &db, int parts,
              const std::function<void(int part, const ReadSource &source)> &read);

// The same, with each part's result, in part order.
template <typename Result>
std::vector<Result> run(Database &db, int parts,
                        const std::function<Result(int part, const ReadSource &source)> &read)
{
    std::vector<Result> results(std::size_t(std::max(parts, 1)));
    runParts(db, parts,
             [&](int part, const ReadSource &source) { results[part] = read(part, source); });
    return results;
}

// While one lives, partsFor() gives `parts` wherever it would split a read at
// all, however many were wanted: for tests and measurements.
class ForcedParts
{
public:
    explicit ForcedParts(int parts);
    ~ForcedParts();
    ForcedParts(const ForcedParts &) = delete;
    ForcedParts &operator=(const ForcedParts &) = delete;

private:
    int m_before;
};

} // namespace SplitRead
