#pragma once

#include "engine/FileLock.h"

#include <QString>

#include <optional>

// A temporary file beside a target, in which a new version of the target (or
// a copy for it) is written before one atomic rename puts it in place. Its
// name is hidden and tells what made it: "." + the target's name + "." + the
// purpose + "." + twelve hex digits. It is owner-only from the moment it
// exists, and a lock (the same name with ".lock") marks it as in use for the
// object's lifetime, so that removeAbandoned() can tell files left behind by
// a killed process from files still being written. Unless it was moved into
// place, the file and its SQLite journals are removed with the object.
//
// A target stands for its real file (RealFilePath): a symbolic link is
// resolved, the temporary file is made beside the file it leads to under that
// file's name (also when that file does not exist yet), that file is the one
// replaced, and the link stays. A link that leads nowhere raises CannotWrite.
class ProgressSink;

class TempFile
{
public:
    enum class Purpose
    {
        Compact,
        Repair,
        Copy,
        NewFile,
        Conversion,
    };
    enum class Creation
    {
        Empty,   // the file is made now, empty and owner-only
        ByWriter // only the name is reserved; the writer makes the file owner-only
    };

    TempFile(const QString &target, Purpose purpose, Creation creation = Creation::Empty);
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const QString &path() const { return m_path; }
    const QString &target() const { return m_target; }

    // Puts the written file in place of the target (see FileReplace::replace).
    void replaceTarget(ProgressSink *progress = nullptr) { moveTo(m_target, progress); }
    // Puts the written file at another path beside the target instead: a copy
    // of the target kept under a name of its own.
    void moveTo(const QString &path, ProgressSink *progress = nullptr);

    // Removes the temporary files (with their journals and locks) that no
    // process holds: those in `folder`, of any file; or those of `target`,
    // wherever a TempFile for it puts them (beside the file a link leads to).
    // Only names this class makes are touched. Neither raises: a link that
    // leads nowhere has nothing to clear.
    static void removeAbandoned(const QString &folder);
    static void removeAbandonedOf(const QString &target);

private:
    static void removeAbandonedIn(const QString &folder, const QString &targetName);
    void removeLeftovers();

    QString m_target;
    QString m_path;
    std::optional<FileLock> m_lock;
    bool m_moved = false;
};
