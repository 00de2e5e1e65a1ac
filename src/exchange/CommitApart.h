#pragma once

class ProgressSink;
class QSaveFile;

// Commits a saved file on a thread of its own, giving the progress, if any,
// its count again meanwhile, so that the window keeps painting: writing a
// large file's last pages to the disk, or the system freeing the large file it
// replaces, takes most of a second. The caller leaves the file alone until
// then. Returns whether the file was committed.
bool CommitApart(QSaveFile &file, ProgressSink *progress);
