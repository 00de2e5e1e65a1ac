#include "exchange/TranscriptWriter.h"

#include "common/DiskWriteback.h"

#include <QSaveFile>

TranscriptWriter::TranscriptWriter(QIODevice &device)
    : m_device(device), m_saved(qobject_cast<QSaveFile *>(&device)),
      m_text(std::make_shared<TextBuffer>(BlockSize * 2))
{}

TranscriptWriter::~TranscriptWriter()
{
    endThread();
    write(*m_text);
}

void TranscriptWriter::endThread()
{
    if (!m_writer)
        return;
    // A block the thread failed to write is lost, as a write the device
    // refuses is: the transcript never stops the work it records.
    try {
        m_writer->drain();
    } catch (...) {
    }
    m_writer.reset();
}

void TranscriptWriter::handOver()
{
    // One block waits while one is written: more would only take memory.
    if (!m_writer)
        m_writer.emplace(1);
    Block next;
    {
        const std::lock_guard lock(m_spareMutex);
        if (!m_spare.empty()) {
            next = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    if (!next)
        next = std::make_shared<TextBuffer>(BlockSize * 2);
    m_writer->submit([this, block = std::exchange(m_text, std::move(next))] {
        write(*block);
        block->clear();
        const std::lock_guard lock(m_spareMutex);
        m_spare.push_back(block);
    });
}

void TranscriptWriter::write(const TextBuffer &block)
{
    if (!block.empty() && m_device.write(block.data(), qint64(block.size())) > 0)
        startWriteback(qint64(block.size()));
}

void TranscriptWriter::startWriteback(qint64 bytes)
{
    if (!m_saved || m_saved->handle() < 0)
        return;
    StartDiskWriteback(m_saved->handle(), m_saved->pos() - bytes, bytes);
}
