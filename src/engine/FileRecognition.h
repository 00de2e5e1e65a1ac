#pragma once

#include <QString>

struct sqlite3;

// How the engine knows a Vantrel database among SQLite files.
namespace FileRecognition {

// Marks a SQLite file as a Vantrel database ("VTL1").
inline constexpr int ApplicationId = 0x56544C31;

// True for a file marked with ApplicationId, and for an older Vantrel file
// written before files were marked: unmarked, but holding the tables every
// Vantrel file has held (Config, Programs, Sports, Teams and Athletes). Any
// other file, another program's SQLite file or a file of no bytes, is not one.
// Raises the engine's error when the file cannot be read at all.
bool isVantrelFile(sqlite3 *db, const QString &source);

// True for a file whose first bytes are a SQLite header marked with
// ApplicationId, read without SQLite: a Vantrel database SQLite may no longer
// read (cut short, or damaged), which a repair can still try to save.
bool hasVantrelHeader(const QString &path);

} // namespace FileRecognition
