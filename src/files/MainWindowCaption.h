#pragma once

#include <QString>

// The program's version, "major.minor.revision".
QString ProgramVersion();
// The footer of every printed view: left, centre and right parts joined by
// "|", the centre naming the program, its version, the year and its makers.
QString PrintFooterText(int year);

// The main window's caption: "Vantrel", the version and five blanks, then,
// with a file open, "File ", its path and five blanks.
QString MainWindowCaption(const QString &filePath = {});

// The menu-bar text that says who is logged in at which level.
QString LoggedInCaption(const QString &userID, int accessLevel);
