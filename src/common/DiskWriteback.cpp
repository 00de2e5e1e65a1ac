/*
 * Asks Linux to start writing a range, ignoring the call's result.
 */
#include "common/DiskWriteback.h"

#include <fcntl.h>

void StartDiskWriteback(int handle, qint64 offset, qint64 bytes)
{
    if (handle >= 0)
        ::sync_file_range(handle, offset, bytes, SYNC_FILE_RANGE_WRITE);
}
