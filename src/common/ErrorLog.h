#pragma once

#include <QString>

#include <exception>

// Reports an unexpected error that reached a procedure's handler: shows the
// "Runtime Error" box, then appends a time-stamped line to the error log
// (Global().ErrorLogPath). A NumberedError gives its number, source and text;
// any other exception is reported with number 0, source "Vantrel" and its what().
// Never throws, even when the log cannot be written.
void ReportError(const QString &procedure, int line, const std::exception &error);
