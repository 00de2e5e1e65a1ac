/*
 * Reads a table's index entries on a thread with a read-only connection of its own, or at once in
 * the constructor, through the caller's connection, where none can be opened. The thread sets
 * m_entries, which may be used only after wait() has seen m_done ready.
 */
#include "repair/IndexEntriesInBackground.h"

#include "engine/WorkApart.h"
#include "repair/DamagedFileConnection.h"

#include <QUrl>

#include <sqlite3.h>

#include <chrono>

IndexEntriesInBackground::IndexEntriesInBackground(sqlite3 *from, const QString &table,
                                                   const QStringList &indexes,
                                                   const QStringList &damaged, qint64 highestKey)
{
    const char *path = sqlite3_db_filename(from, "main");
    // Percent-encoding keeps a question mark in the file's name from starting the URI's query:
    // a?b.db becomes a%3Fb.db.
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(path), "/")) +
                        QStringLiteral("?mode=ro");
    if (sqlite3_threadsafe() && path && *path &&
        DamagedFileConnection::open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &m_own) ==
            SQLITE_OK) {
        sqlite3_extended_result_codes(m_own, 1);
        m_done = StartWorkApart([this, table, indexes, damaged, highestKey] {
            m_entries =
                std::make_unique<IndexEntries>(m_own, table, indexes, highestKey, &m_stop, damaged);
        });
        return;
    }
    // SQLite can hand back a connection even where opening fails; closing null does nothing.
    sqlite3_close(m_own);
    m_own = nullptr;
    m_entries = std::make_unique<IndexEntries>(from, table, indexes, highestKey, nullptr, damaged);
}

IndexEntriesInBackground::~IndexEntriesInBackground()
{
    using namespace std::chrono_literals;
    // Each statement the thread starts is stopped until it is done.
    m_stop = true;
    while (m_done.valid() && m_done.wait_for(5ms) != std::future_status::ready)
        sqlite3_interrupt(m_own);
    // Closed only after the loop, as the thread reads through it until then.
    sqlite3_close(m_own);
}

const IndexEntries &IndexEntriesInBackground::wait(const std::function<void()> &look)
{
    WaitForWorkApart(m_done, look);
    return *m_entries;
}
