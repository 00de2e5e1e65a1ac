#pragma once

#include <QString>

// The sign, for other programs, that this program has a database file open:
// a read lock on a byte of the file past those SQLite locks, held on a
// descriptor of its own for as long as the file is open here. Other copies of
// the program, on this computer or on another one that shares the file's
// locks, see it before they replace the file. A file that cannot be opened or
// locked is simply not marked: the mark tells, it guards nothing.
//
// The system drops a process's SQLite locks on a file whenever any of its
// descriptors of the file is closed: a mark is ended only once no connection
// of this program has the file open.
class OpenMark
{
public:
    explicit OpenMark(const QString &path);
    ~OpenMark();
    OpenMark(const OpenMark &) = delete;
    OpenMark &operator=(const OpenMark &) = delete;

    // True while the path still names the file this mark was made on (not
    // one that has since replaced it).
    bool marks(const QString &path) const;

    // True when another program marks the file as open. Opens the file for a
    // moment: never asked of a file this program has open.
    static bool isMarkedElsewhere(const QString &path);

private:
    int m_fd = -1;
};

// True when the file a path names is not open here and another copy of the
// program marks it as open.
bool IsOpenElsewhere(const QString &path);
