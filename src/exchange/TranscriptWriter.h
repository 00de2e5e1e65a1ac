#pragma once

#include "common/BackgroundWriter.h"
#include "exchange/TextBuffer.h"

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QIODevice;
class QSaveFile;

// A transcript gathered in memory and handed to its device in large blocks.
// Once a block is full, the blocks are written on a thread of their own, so
// that the caller goes on gathering meanwhile; the device is left to that
// thread until the writer is destroyed.
class TranscriptWriter
{
public:
    explicit TranscriptWriter(QIODevice &device);
    // Writes what is left and waits until every block is written.
    ~TranscriptWriter();
    TranscriptWriter(const TranscriptWriter &) = delete;
    TranscriptWriter &operator=(const TranscriptWriter &) = delete;

    TextBuffer &text() { return *m_text; }
    // Hands the full blocks to the device and ends their thread; a block
    // filled later starts another. glibc gives a thread the memory pool of
    // the thread that ended last: a thread that writes the most (SQLite's,
    // say) and ends after this one leaves its pool to the next thread of its
    // kind instead of to this one's successor.
    void endThread();
    void endLine()
    {
        *m_text += "\r\n";
        if (m_text->size() >= BlockSize)
            handOver();
    }

private:
    // Blocks small enough that the few in use stay in the processor's caches.
    static constexpr std::size_t BlockSize = 1 << 18;
    using Block = std::shared_ptr<TextBuffer>;

    // Queues the block gathered and goes on in a spare one.
    void handOver();
    void write(const TextBuffer &block);
    // A saved file waits, when committed, until all of it is on the disk:
    // each block is sent on its way there as soon as it is written, so that
    // the disk writes while the caller goes on and the commit waits for
    // little more than the last block.
    void startWriteback(qint64 bytes);

    QIODevice &m_device;
    QSaveFile *const m_saved; // the device, when it is a saved file
    Block m_text;
    std::mutex m_spareMutex;
    std::vector<Block> m_spare; // blocks written, to gather in again
    std::optional<BackgroundWriter> m_writer; // from the first full block on
};
