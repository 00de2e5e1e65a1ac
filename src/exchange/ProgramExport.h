#pragma once

#include <QString>

class Database;
class ProgressSink;
class QIODevice;

// Writing one training program with every row under it to a program export
// file: header, the records of the walk (each level's rows read from the
// file with one query per parent row), trailer. Reads only; changes nothing.
namespace ProgramExport {

// Writes the records to the device. A missing program gives the header and
// the trailer alone. Texts are in code page 1252 while every text fits it;
// a program with a text it cannot hold is written again from the start of
// the device in UTF-8, behind the UTF-8 byte order mark, so every text reads
// back exactly; the device must then be able to seek. Raises NumberedError
// when the database cannot be read or the device refuses a write.
// With a progress sink, the program's athletes written so far are counted
// under the caption of the caller's step.
void WriteProgram(Database &db, int programID, QIODevice &out, ProgressSink *progress = nullptr);

// Writes the export file in one step: owner-only, to a temporary file beside
// the path that replaces it only once everything is written. Returns an
// empty text on success, else the message that says why nothing was written.
QString ExportProgram(Database &db, int programID, const QString &path,
                      ProgressSink *progress = nullptr);

} // namespace ProgramExport
