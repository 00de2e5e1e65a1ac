#pragma once

#include "repair/IndexEntries.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

struct sqlite3;

// The entries of a table's indexes (IndexEntries) read from the damaged file
// on a thread and a connection of their own, from the moment this is made,
// while the table is copied on the caller's thread: the copy needs them once
// a read fails, or when it is done, and each takes about as long as the
// other on a large table.
class IndexEntriesInBackground
{
public:
    // `from`: the caller's connection to the damaged file, which reads them
    // itself where a second connection cannot be had.
    // `damaged`: indexes read as far as they read (IndexEntries).
    IndexEntriesInBackground(sqlite3 *from, const QString &table, const QStringList &indexes,
                             const QStringList &damaged, qint64 highestKey);
    // Stops a reading not done yet and waits for it.
    ~IndexEntriesInBackground();
    IndexEntriesInBackground(const IndexEntriesInBackground &) = delete;
    IndexEntriesInBackground &operator=(const IndexEntriesInBackground &) = delete;

    // Waits for the entries, calling `look` a few times a second meanwhile.
    const IndexEntries &wait(const std::function<void()> &look);

private:
    std::atomic<bool> m_stop{false};
    sqlite3 *m_own = nullptr; // the thread's connection
    std::unique_ptr<IndexEntries> m_entries;
    std::future<void> m_done;
};
