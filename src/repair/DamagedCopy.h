#pragma once

#include <QString>

class ProgressSink;
class RepairHold;
class TempFile;

// Keeps a damaged file as it is, beside the file a repair has rebuilt in
// `rebuilt`, then has that replace it, where the hold finds the file as it
// was (else the copy is taken away again, and the hold's refusal raised):
// the damaged file may hold more than a repair could read. Returns the
// copy's path, "<name>_damaged.<ext>" or the next free one of that series,
// owner-only.
QString ReplaceKeepingDamagedCopy(TempFile &rebuilt, RepairHold &hold, ProgressSink *progress);
