#pragma once

#include <QString>

// Which database files this program has open, and how, so that an exclusive
// open and the file operations (compact, repair) can refuse a file in use.
namespace OpenFiles {

// Registers an open; false (and nothing registered) when the file is held
// exclusively, or when an exclusive open meets a file already open.
bool acquire(const QString &path, bool exclusive);
// Never raises: a file closes also when its path has become a link that
// leads nowhere.
void release(const QString &path, bool exclusive);
// True when the file a path stands for (RealFilePath) is open. Raises as
// RealFilePath does, as acquire() does.
bool isOpen(const QString &path);

} // namespace OpenFiles
