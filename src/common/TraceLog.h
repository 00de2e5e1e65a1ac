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
// Deletes "tracelog.txt", so that the trace of what follows stands alone in it.
void ClearTraceLog();
