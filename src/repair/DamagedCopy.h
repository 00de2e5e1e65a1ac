#pragma once

#include <QString>

class TempFile;

// Keeps a damaged file as it is, beside the file a repair has rebuilt in
// `rebuilt` (before that replaces it): it may hold more than a repair could
// read. Returns the copy's path, "<name>_damaged.<ext>" or the next free one
// of that series, owner-only.
QString KeepDamagedCopy(const TempFile &rebuilt);
