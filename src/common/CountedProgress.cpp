/*
 * Keeps the open counters of a thread as a chain: each constructor puts its object on top and
 * remembers the one before, which the destructor puts back. They must therefore close in reverse
 * order of opening. The static methods reach the innermost one through the thread's own pointer.
 */
#include "common/CountedProgress.h"

#include "common/BackgroundWriter.h"

namespace {

// The model's work runs on the window's thread; a thread of its own counts
// nothing into another's dialog.
thread_local CountedProgress *current = nullptr;

} // namespace

CountedProgress::CountedProgress(ProgressSink &sink, const QString &caption, Units counted,
                                 int maximum)
    : m_scope(sink, caption, maximum), m_counted(counted), m_outer(current)
{
    current = this;
}

CountedProgress::~CountedProgress()
{
    current = m_outer;
}

void CountedProgress::step(Unit done)
{
    if (!current)
        return;
    CountedProgress &counted = *current;
    if (!counted.m_counted.testFlag(done)) {
        keepPainting();
        return;
    }
    ++counted.m_done;
    counted.m_scope.setValueAtIntervals(counted.m_done, counted.m_done == 1);
}

void CountedProgress::keepPainting()
{
    if (current)
        current->m_scope.setValueAtIntervals(current->m_done);
}

void CountedProgress::runApart(const std::function<void()> &work)
{
    if (!current) {
        work();
        return;
    }
    BackgroundWriter writer(1);
    writer.submit(work);
    // The callback runs on this thread, where the pointer is set; on the writer's thread it is
    // null, so a step() within the work counts nothing.
    writer.drain([] { current->m_scope.setValueAtIntervals(current->m_done, true); });
}
