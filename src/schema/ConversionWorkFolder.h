#pragma once

#include "engine/FileLock.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

// The private folder in the data folder ("conversion-" and six characters) in
// which a conversion upgrades its work copy. A lock marks it as in use while
// the conversion runs (see FileLock); it goes away, with everything in it,
// when the conversion ends. A folder that a killed program left behind is
// removed by removeAbandoned() at the next start.
class ConversionWorkFolder
{
public:
    // Raises CannotWrite when the folder cannot be made.
    ConversionWorkFolder();
    ~ConversionWorkFolder();
    ConversionWorkFolder(const ConversionWorkFolder &) = delete;
    ConversionWorkFolder &operator=(const ConversionWorkFolder &) = delete;

    // Where the work copy goes ("temp.mdb" in the folder).
    QString workCopyPath() const;

    // Removes the work folders in the data folder that no conversion holds.
    static void removeAbandoned();

private:
    QTemporaryDir m_folder;
    std::optional<FileLock> m_lock;
};
