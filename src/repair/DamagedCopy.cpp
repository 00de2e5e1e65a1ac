#include "repair/DamagedCopy.h"

#include "engine/FileReplace.h"
#include "engine/RepairHold.h"
#include "engine/TempFile.h"

#include <QFile>

#include <unistd.h>

namespace {

QString keepDamagedCopy(const TempFile &rebuilt)
{
    const QString name =
        FileReplace::numberedCopyName(rebuilt.target(), QStringLiteral("_damaged"));
    // The damaged file itself, under a second name where the file system
    // allows one: the rebuilt file then takes the first name alone, and
    // nothing is copied (a district's file is a gigabyte, seconds of a
    // frozen window).
    if (::link(QFile::encodeName(rebuilt.target()).constData(),
               QFile::encodeName(name).constData()) == 0) {
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return name;
    }
    TempFile kept(rebuilt.target(), TempFile::Purpose::Copy);
    FileReplace::copyContents(rebuilt.target(), kept.path());
    kept.moveTo(name);
    return name;
}

} // namespace

QString ReplaceKeepingDamagedCopy(TempFile &rebuilt, RepairHold &hold, ProgressSink *progress)
{
    const QString kept = keepDamagedCopy(rebuilt);
    try {
        hold.beforeReplace();
    } catch (...) {
        QFile::remove(kept);
        throw;
    }
    rebuilt.replaceTarget(progress);
    return kept;
}
