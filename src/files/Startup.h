#pragma once

#include <QString>

// Steps of the program's start that need no window.

// Sets what the views start with: the zoom of the page views for a screen
// screenHeight pixels high, the footer of printed views and an empty registry
// of highlighted cells. Run at start-up
// and again whenever a file is opened afresh (new, saved as, compacted).
void StartViewState(int screenHeight);
// Sets what the program-wide state starts with: the views' start, then the
// tables the ranking formulas share.
void StartProgramState(int screenHeight);

// Clears away the work files that an earlier run, killed during a conversion
// or a file operation, left in the data folder, and beside a file it was
// saving or backing up elsewhere; those of a run still going on stay.
void RemoveAbandonedWorkFiles();

// The file start-up opens: the last file used, or "vantrl.mdb" in the data
// folder when the settings file names none, made first when it is not there
// (the open reports it when it could not be made).
// Empty when start-up opens no file: the settings file could not be read, or
// the last file used is gone, which the user is told.
QString FileToOpenAtStartup();
