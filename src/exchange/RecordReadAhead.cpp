/*
 * Passes records from a reading thread to the caller in batches that circulate between two queues.
 * run() fills a free batch and queues it as full; next() gives out its records one by one, then
 * trades it for the next full one. One mutex guards both queues and the stop flag.
 */
#include "exchange/RecordReadAhead.h"

#include <QIODevice>

#include <utility>

RecordReadAhead::RecordReadAhead(ExportReader &reader, QIODevice &device)
    : m_reader(reader), m_device(device), m_free(Batches - 1), m_thread([this] { run(); })
{}

RecordReadAhead::~RecordReadAhead()
{
    {
        // The thread looks at the flag only when it needs a free batch, so a batch being filled is
        // finished before the join returns.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

const ExportRecord *RecordReadAhead::next()
{
    if (m_place == m_current.count) {
        // The exchange clears the error, so a further call returns null instead of throwing again.
        if (m_current.error)
            std::rethrow_exception(std::exchange(m_current.error, nullptr));
        if (m_ended || m_current.last) {
            m_ended = true;
            return nullptr;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_full.empty(); });
        Batch done = std::move(m_current);
        m_current = std::move(m_full.front());
        m_full.pop_front();
        // The caller's initial batch has no storage and is dropped, which leaves three in
        // circulation.
        if (!done.records.empty())
            m_free.push_back(std::move(done));
        lock.unlock();
        m_changed.notify_all();
        m_place = 0;
        m_position = m_current.position;
        // Only a last batch can be empty, so this recursion goes one level deep, to the error or
        // the end.
        if (m_current.count == 0)
            return next();
    }
    return &m_current.records[m_place++];
}

void RecordReadAhead::run()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_free.empty(); });
            if (m_stopping)
                return;
            batch = std::move(m_free.back());
            m_free.pop_back();
        }
        batch.records.resize(RecordsPerBatch);
        batch.count = 0;
        try {
            while (batch.count < RecordsPerBatch && !batch.last) {
                if (m_reader.next(batch.records[batch.count]))
                    ++batch.count;
                else
                    batch.last = true;
            }
        } catch (...) {
            batch.error = std::current_exception();
            batch.last = true;
        }
        batch.position = m_device.pos();
        const bool last = batch.last;
        {
            const std::lock_guard lock(m_mutex);
            m_full.push_back(std::move(batch));
        }
        m_changed.notify_all();
        if (last)
            return;
    }
}
