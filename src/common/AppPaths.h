#pragma once

#include <QString>

// Where the program keeps what it writes and its settings file. $VANTREL_HOME,
// when set, holds both (tests and portable installs use it).
namespace AppPaths {

// The data folder: "vantrl.mdb", "Untitled.mdb", the logs, the conversion's work files.
QString dataFolder();
// The folder of the settings file "VL.ini".
QString configFolder();
// A file in the data folder, the folder made when missing.
QString dataFile(const QString &name);
// The path of a file in the data folder, without looking at the disk.
QString dataFilePath(const QString &name);
// The folder a file the user writes (a printed PDF) is proposed in: the
// documents folder where it exists, else the home folder, so that the file
// dialogs accept the proposal on a new account too.
QString documentsFolder();

} // namespace AppPaths
