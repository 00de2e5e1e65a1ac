#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Database;
class ProgressSink;
class QIODevice;

// What one program import did.
struct ProgramImportResult
{
    enum class Outcome
    {
        Imported,
        NotAnExportFile, // the header is not "VL 2.0"
        Refused          // a fault in the file or the database; nothing stays
    };
    Outcome outcome = Outcome::Refused;
    int programID = 0; // the new program's ID when imported
    QString message;   // why it was refused
    int skippedRecords = 0;
    // Report pages whose grid contents are in a form this program cannot read
    // ("line N"); they come in as they were.
    QStringList unreadableGrids;
};

// Reading a program export file into the open database as a new training
// program. The whole file is checked while it is read (see ExportReader) and
// inserted in one transaction: a fault anywhere leaves the database as it
// was. Every row gets a new ID; parent columns take the new ID of the
// enclosing record; the positions, report templates, log groups, log
// templates, ranking groups and ranking templates that other rows point to
// are translated through a map of old to new IDs. A card, book, sheet,
// measure, reading or ranking template whose target the file does not carry
// is skipped with every row under it; an athlete's position the file lacks
// becomes none. The program's name loses its apostrophes and gets
// " (Import N)" while the file holds a program of that name.
namespace ProgramImport {

// Imports the export file read from the device, front to back as it goes,
// inside its own transaction; the transcript of every item read, every
// statement run and the outcome goes to the log, written in large blocks.
// Loads nothing into the model.
// With a progress sink, the kilobytes of the file read so far are counted
// under the caption of the caller's step.
ProgramImportResult Import(Database &db, QIODevice &file, QIODevice &log,
                           ProgressSink *progress = nullptr);

// Reads the file at the path and imports it, writing the transcript to
// "importlog.txt" in the data folder (owner-only, replaced as a whole).
ProgramImportResult ImportFile(Database &db, const QString &path, ProgressSink *progress = nullptr);
// Where ImportFile() writes the transcript.
QString LogPath();

} // namespace ProgramImport
