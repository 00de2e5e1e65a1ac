#pragma once

#include "exchange/ExportReader.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

// Reads an export file's records on a thread of its own, some way ahead of
// the caller, so that reading the file and working on its records go on at
// once. The records come in the reader's order; once next() has given false,
// the reader's state (its error, whether it finished) is the caller's to
// read, and so is the device. The header is the caller's to read after the
// first next().
class RecordReadAhead
{
public:
    RecordReadAhead(ExportReader &reader, QIODevice &device);
    // Stops the reading where it stands.
    ~RecordReadAhead();
    RecordReadAhead(const RecordReadAhead &) = delete;
    RecordReadAhead &operator=(const RecordReadAhead &) = delete;

    // The next record, kept until the next call; none at the end of the file
    // or at a fault. An exception the reading met is thrown here, after the
    // records read before it.
    const ExportRecord *next();
    // The device's position once the record last given was read.
    qint64 position() const { return m_position; }

private:
    struct Batch
    {
        std::vector<ExportRecord> records; // reused from batch to batch
        std::size_t count = 0;
        qint64 position = 0;
        bool last = false;        // the reader gave false after these
        std::exception_ptr error; // what stopped the reading, after these
    };
    static constexpr std::size_t RecordsPerBatch = 256;
    static constexpr std::size_t Batches = 4;
    void run();

    ExportReader &m_reader;
    QIODevice &m_device;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_full;  // read, in order
    std::vector<Batch> m_free; // to be filled again
    bool m_stopping = false;
    // The caller's batch and its place in it.
    Batch m_current;
    std::size_t m_place = 0;
    bool m_ended = false;
    qint64 m_position = 0;
    std::thread m_thread; // last: started once the rest is set up
};
