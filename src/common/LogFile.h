#pragma once

#include <QString>

// The program's plain-text logs: lines appended in UTF-8, each ended by CR LF.
namespace LogFile {

// Appends the text and CR LF to the file, creating it owner-only when missing
// (an existing log is made owner-only when it is first opened). A log that
// cannot be written never stops the program: the failure is reported once per
// file on the diagnostic output and the call returns false.
bool appendLine(const QString &path, const QString &text);
// Appends lines already encoded and each ended by CR LF, in one write; the
// same rules as for one line apply.
bool appendLines(const QString &path, const QByteArray &lines);
// Deletes the log, closing it first, so that the next line starts it afresh.
void remove(const QString &path);

} // namespace LogFile
