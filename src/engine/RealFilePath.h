#pragma once

#include <QString>

// The file a path stands for, the same whatever path reaches it: where a
// symbolic link leads, in its folder's real place, every ".." taken as the
// file system takes it (after a linked folder, the folder above the one it
// leads to). A link to a file that does not exist yet stands for that file,
// followed from link to link (a relative one from its own folder). A path
// that names no file (yet) is its name in its folder's real place; where
// that folder is missing too, the path made absolute (AbsoluteFilePath), for
// the file system to refuse. Open files are known by it, and temporary files
// are made beside it under its name and looked for there when they are
// cleared away.
//
// A link that leads into a folder that does not exist, or round in a circle,
// stands for no file: raises CannotWrite, naming the link, from
// UnusablePathSource.
QString RealFilePath(const QString &path);
extern const QString UnusablePathSource;

// The path made absolute and spelt as the file system reads it: without "."
// or doubled slashes, and a ".." taken together with the folder before it
// where that is a real folder. A ".." after a linked folder stays for the file
// system to take (it leads to the folder above the one the link leads to),
// and so does one after a folder that does not exist. (QFileInfo's
// absoluteFilePath() drops every ".." together with the folder before it.)
QString AbsoluteFilePath(const QString &path);
