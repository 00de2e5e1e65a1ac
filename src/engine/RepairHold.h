#pragma once

#include "engine/RawConnection.h"

#include <QByteArray>
#include <QFile>
#include <QString>

struct sqlite3_file;

// Holds a file against other programs while a repair reads it and until the
// repaired file replaces it, with SQLite's own locks, so that no other
// connection commits a change the repair would not carry over.
//
// Made before the repair's first read, it refuses the file as in use while
// another connection (of another process) is in a transaction on it, and
// then keeps a read lock: others may read, and may begin a write, but not
// commit it. Just before the rename, beforeReplace() takes the lock every
// writer needs, so that none is writing or can begin to.
//
// The system drops a process's own file locks whenever any descriptor of the
// file in it is closed, and the repair reads the file's pages and copies it
// past SQLite. The read lock is therefore also held on the hold's own open
// file, which only closing that one descriptor releases; where the system
// has no such locks, beforeReplace() still refuses the file as in use when
// it has changed since the hold began.
//
// A program that holds the file open without a transaction is not seen; it
// keeps the replaced file, where SQLite refuses its next write.
//
// Nothing is written to the file: a write lock alone, without a write
// transaction, leaves a file cut short as it is.
class RepairHold
{
public:
    // Raises FileInUse while another connection is in a transaction on the
    // file, FileNotFound when it cannot be opened.
    RepairHold(const QString &path, const QString &source);
    ~RepairHold() = default;
    RepairHold(const RepairHold &) = delete;
    RepairHold &operator=(const RepairHold &) = delete;

    // Raises FileInUse when another connection is writing, or the file has
    // changed since the hold began; otherwise keeps writers out until the
    // hold ends.
    void beforeReplace();

private:
    // The file's first bytes (its change counter among them) and its size.
    QByteArray state() const;
    [[noreturn]] void refuse() const;

    QString m_path;
    QString m_source;
    HandleGuard m_connection;
    sqlite3_file *m_file = nullptr;
    bool m_writable = false;
    QFile m_openFile; // holds the read lock of its own
    QByteArray m_state;
};
