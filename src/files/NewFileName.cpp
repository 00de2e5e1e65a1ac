/*
 * Tests candidate names in turn for existence and creates nothing; with Untitled.mdb and
 * untitled1.mdb present, the result is untitled2.mdb.
 */
#include "files/NewFileName.h"

#include <QFileInfo>

#include <limits>

QString NewDatabaseFileName(const QString &folder)
{
    const QString first = folder + QStringLiteral("/Untitled.mdb");
    if (!QFileInfo::exists(first))
        return first;
    for (int counter = 1; counter <= std::numeric_limits<qint16>::max(); ++counter) {
        const QString candidate = folder + QStringLiteral("/untitled") + QString::number(counter) +
                                  QStringLiteral(".mdb");
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}
