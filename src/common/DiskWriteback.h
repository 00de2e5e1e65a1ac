#pragma once

#include <QtGlobal>

// Sends what was written to a file so far (from `offset`, `bytes` long; 0
// bytes: to its end) on its way to the disk without waiting for it, so that
// a later sync of the whole file has little left to wait for. Any handle of
// the file serves; a handle that cannot is passed over.
void StartDiskWriteback(int handle, qint64 offset = 0, qint64 bytes = 0);
