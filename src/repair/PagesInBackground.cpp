/*
 * Runs the page reading on a thread of its own; the reader's look is where a stop takes effect, by
 * an exception that is caught inside that thread.
 */
#include "repair/PagesInBackground.h"

#include "engine/WorkApart.h"

PagesInBackground::PagesInBackground(const QString &path, QList<TableDef> tables)
    : m_tables(std::move(tables))
{
    m_reader.setLook([this] {
        if (m_stop.load(std::memory_order_relaxed))
            throw Stopped{};
    });
    m_done = StartWorkApart([this, path] {
        try {
            if (m_reader.open(path))
                m_pages.emplace(m_reader, m_tables);
        } catch (const Stopped &) {
            // Not needed after all.
        }
    });
}

PagesInBackground::~PagesInBackground()
{
    m_stop = true;
    if (m_done.valid())
        m_done.wait();
}

PageSalvage *PagesInBackground::wait(const std::function<void()> &look)
{
    WaitForWorkApart(m_done, look);
    // Replaced only after the wait, since the thread calls the old look until it ends.
    m_reader.setLook(look);
    return m_pages ? &*m_pages : nullptr;
}
