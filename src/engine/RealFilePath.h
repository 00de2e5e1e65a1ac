#pragma once

#include <QString>

// The file a path stands for, the same whatever path reaches it: where a
// symbolic link leads, in its folder's real place. A path that names no file
// (yet) is its name in its folder's real place; where that folder is missing
// too, the path made absolute. Open files are known by it, and temporary
// files are made beside it under its name and looked for there when they are
// cleared away.
QString RealFilePath(const QString &path);
