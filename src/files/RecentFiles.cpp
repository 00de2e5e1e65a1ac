/*
 * Keeps the recent-files list in memory and in numbered settings keys, slot 1 being the newest,
 * and stores the last file used under a key of its own.
 */
#include "files/RecentFiles.h"

#include "common/GlobalState.h"
#include "files/SettingsFile.h"

namespace {

constexpr int Slots = 5;

QString recentKey(int slot)
{
    return QStringLiteral("RecentFile") + QString::number(slot);
}

} // namespace

void LoadRecentFiles()
{
    QStringList &list = Global().RecentFiles;
    list.clear();
    for (int i = 1; i <= Slots; ++i) {
        QString value;
        if (SettingsFile::read(recentKey(i), value) && !value.isEmpty())
            list.append(value);
    }
}

void AddRecentFile(const QString &FileName)
{
    QStringList &list = Global().RecentFiles;
    // Removed before it is put in front, so that a reopened file is not listed twice: A, B, C
    // becomes C, A, B.
    list.removeOne(FileName);
    list.prepend(FileName);
    while (list.size() > Slots)
        list.removeLast();
    // value() gives an empty string past the end of the list, which clears slots no longer filled.
    for (int i = 1; i <= Slots; ++i)
        SettingsFile::write(recentKey(i), list.value(i - 1));
}

bool ReadLastFileInUse(QString &path)
{
    return SettingsFile::read(QStringLiteral("LastFileInUse"), path);
}

void WriteLastFileInUse(const QString &path)
{
    SettingsFile::write(QStringLiteral("LastFileInUse"), path);
}
