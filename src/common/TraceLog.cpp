#include "common/TraceLog.h"

#include "common/AppPaths.h"
#include "common/LogFile.h"

void WriteTraceLog(const QString &text, const TraceSink &sink)
{
    if (sink)
        sink(text);
    LogFile::appendLine(AppPaths::dataFile(QStringLiteral("tracelog.txt")), text);
}
