#include "common/TraceLog.h"

#include "common/AppPaths.h"
#include "common/LogFile.h"

void WriteTraceLog(const QString &text, const TraceSink &sink)
{
    if (sink)
        sink(text);
    // The folder is made by the log when it first opens the file.
    LogFile::appendLine(AppPaths::dataFilePath(QStringLiteral("tracelog.txt")), text);
}

void ClearTraceLog()
{
    LogFile::remove(AppPaths::dataFilePath(QStringLiteral("tracelog.txt")));
}
