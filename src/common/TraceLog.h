#pragma once

#include <QString>

#include <functional>

// Receives each trace line as it is written, such as a window's trace list,
// which adds the line and repaints.
using TraceSink = std::function<void(const QString &line)>;

// Appends the text as one line to "tracelog.txt" in the data folder; when a
// sink is given it gets the line first. Never throws, even when the log
// cannot be written.
void WriteTraceLog(const QString &text, const TraceSink &sink = {});
// Deletes "tracelog.txt", so that the trace of what follows stands alone in it;
// the lines of an open batch not yet written are dropped with it.
void ClearTraceLog();
// Writes the lines the open batch holds now, such as before an error is shown,
// so that the log tells what led to it.
void FlushTraceLog();

// Keeps the trace lines of one operation, such as a ranking calculation, and
// writes them to the log in one go when it ends (and whenever a megabyte has
// gathered), rather than with one write per line: the log's contents are the
// same. Batches nest: the outermost one writes. Each thread keeps its own.
class TraceLogBatch
{
public:
    TraceLogBatch();
    ~TraceLogBatch();
    TraceLogBatch(const TraceLogBatch &) = delete;
    TraceLogBatch &operator=(const TraceLogBatch &) = delete;
};
