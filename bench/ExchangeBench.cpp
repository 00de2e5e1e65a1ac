/*
 * Measures a plain SQLite read of one program first and hands that time on as the floor beside
 * each later figure. The program is then exported to a temporary folder, and that export is
 * imported twice over: through open files, and by path as the menu does it. The export must come
 * first because both imports read its file. Each import runs in a transaction that is undone, so
 * the database ends as it began.
 */
#include "ExchangeBench.h"

#include "engine/Database.h"
#include "exchange/ExportTables.h"
#include "exchange/ProgramExport.h"
#include "exchange/ProgramImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>

namespace {

// The query of a table's rows under one program: joined up its parent chain.
QByteArray rowsOfProgram(const ExportTables::Table &table)
{
    // For a table whose parent holds the program, the result is: SELECT t0.* FROM child t0 JOIN
    // parent t1 ON t1.id = t0.parentColumn WHERE t1.ProgramID = ?. A table without a parent gets
    // no join and is filtered on t0.
    QByteArray sql = "SELECT t0.* FROM " + table.name.toUtf8() + " t0";
    const ExportTables::Table *child = &table;
    int level = 0;
    // Climbs until a table has no parent. The level then names that topmost table's alias, and
    // this table must have a ProgramID column.
    while (!child->parentTable.isEmpty()) {
        const ExportTables::Table &parent = *ExportTables::find(child->parentTable);
        sql += " JOIN " + parent.name.toUtf8() + " t" + QByteArray::number(level + 1) + " ON t" +
               QByteArray::number(level + 1) + "." + parent.idColumn.toUtf8() + " = t" +
               QByteArray::number(level) + "." + child->parentColumn.toUtf8();
        child = &parent;
        ++level;
    }
    return sql + " WHERE t" + QByteArray::number(level) + ".ProgramID = ?";
}

// Every row of the program in the 18 tables, each column fetched.
qint64 plainReadOfProgram(const QString &path, int programID)
{
    // A separate read-only connection is opened on the file, so the floor contains none of the
    // program's own database layer.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 rows = 0;
    for (const ExportTables::Table &table : ExportTables::all()) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, rowsOfProgram(table).constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        sqlite3_bind_int(st, 1, programID);
        const int columns = sqlite3_column_count(st);
        // Adding every size to a volatile variable makes each column's result count as used, so
        // the fetching stays in the timed loop.
        volatile qint64 sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sink = sink + sqlite3_column_bytes(st, c);
            ++rows;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

void MeasureProgramExchange(
    Database &db, int programID,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, double, const QString &)> &print)
{
    qint64 rows = 0;
    // The count is assigned, not added up, so repeated runs still leave the rows of a single read.
    // The empty second function means there is nothing to prepare between runs.
    const double floor = time([&] { rows = plainReadOfProgram(db.path(), programID); }, {});
    print("floor: plain SQLite read of one program's rows", floor, floor,
          QStringLiteral("%1 rows").arg(rows));
    // The folder and the files in it are removed when the function returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.vlx"));
    const double exporting = time(
        [&] {
            const QString failure = ProgramExport::ExportProgram(db, programID, path);
            if (!failure.isEmpty())
                std::printf("  %s\n", qPrintable(failure));
        },
        {});
    print("export the whole program", exporting, floor,
          QStringLiteral("%1 MB, target < 5 s and <= 2.5x")
              .arg(QFile(path).size() / 1048576.0, 0, 'f', 1));
    std::optional<Transaction> undo;
    ProgramImportResult result;
    // Ending the old transaction takes back the import made in it, and a new one is opened for the
    // next run. Each import thus starts from the same database contents.
    const auto takeBack = [&] {
        undo.reset();
        undo.emplace(db);
    };
    // A refused import shows its message in place of the note, so its time is not read as that of
    // a finished import.
    const auto outcome = [&result](const QString &note) {
        return result.outcome == ProgramImportResult::Outcome::Imported
                   ? note
                   : QStringLiteral("refused: ") + result.message;
    };
    const double importing = time(
        [&] {
            QFile file(path);
            QFile log(folder.filePath(QStringLiteral("transcript.txt")));
            if (file.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly))
                result = ProgramImport::Import(db, file, log);
        },
        takeBack);
    // Takes back the last timed import, which no further run follows.
    undo.reset();
    print("import it as a new program (and its transcript)", importing, floor,
          outcome(QStringLiteral("target < 5 s and <= 4x")));
    // The import as the menu command runs it: the file read, its transcript
    // written to "importlog.txt".
    const double fromFile = time([&] { result = ProgramImport::ImportFile(db, path); }, takeBack);
    undo.reset();
    // The transcript is a file outside the database, so it is still there to be measured after the
    // rollback.
    const qint64 transcript = QFileInfo(ProgramImport::LogPath()).size();
    print("the same from the file, transcript in \"importlog.txt\"", fromFile, floor,
          outcome(QStringLiteral("transcript %1 MB, target <= 4x")
                      .arg(transcript / 1048576.0, 0, 'f', 1)));
}
