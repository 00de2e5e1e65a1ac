/*
 * Copies the file that the rebuilt one is meant for to a temporary file, then moves that to a
 * numbered "_damaged" name.
 */
#include "engine/DamagedCopy.h"

#include "engine/FileReplace.h"
#include "engine/TempFile.h"

QString KeepDamagedCopy(const TempFile &rebuilt)
{
    TempFile kept(rebuilt.target(), TempFile::Purpose::Copy);
    FileReplace::copyContents(rebuilt.target(), kept.path());
    const QString name =
        FileReplace::numberedCopyName(rebuilt.target(), QStringLiteral("_damaged"));
    kept.moveTo(name);
    return name;
}
