#include "common/TraceLog.h"

#include "common/AppPaths.h"
#include "common/LogFile.h"

namespace {

// A batch writes what it holds once this much has gathered, so that a long
// operation neither holds its whole trace in memory nor writes line by line.
constexpr qsizetype WriteSize = 1 << 20;

struct Batch
{
    int depth = 0;
    QString path; // found once, when the outermost batch begins
    QByteArray pending;
};

thread_local Batch batch;

QString tracePath()
{
    return AppPaths::dataFilePath(QStringLiteral("tracelog.txt"));
}

void writePending()
{
    if (batch.pending.isEmpty())
        return;
    // The folder is made by the log when it first opens the file.
    LogFile::appendLines(batch.path, batch.pending);
    batch.pending.resize(0);
}

} // namespace

void WriteTraceLog(const QString &text, const TraceSink &sink)
{
    if (sink)
        sink(text);
    if (batch.depth == 0) {
        LogFile::appendLine(tracePath(), text);
        return;
    }
    batch.pending += text.toUtf8();
    batch.pending += "\r\n";
    if (batch.pending.size() >= WriteSize)
        writePending();
}

void ClearTraceLog()
{
    batch.pending.clear();
    LogFile::remove(tracePath());
}

void FlushTraceLog()
{
    writePending();
}

TraceLogBatch::TraceLogBatch()
{
    if (batch.depth++ == 0)
        batch.path = tracePath();
}

TraceLogBatch::~TraceLogBatch()
{
    if (--batch.depth == 0) {
        writePending();
        batch.pending.clear(); // let go of the buffer between operations
    }
}
