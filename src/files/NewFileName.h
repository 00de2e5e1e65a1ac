#pragma once

#include <QString>

// The name of a new database file in the folder: "Untitled.mdb", or the
// lowest free "untitled1.mdb", "untitled2.mdb" and so on up to 32767. Empty
// when every one of them exists.
QString NewDatabaseFileName(const QString &folder);
