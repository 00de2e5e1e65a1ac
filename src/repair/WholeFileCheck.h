#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

// SQLite's integrity check of a whole file, run once with no cap on its
// messages, each message read into what it names: the tree (by its first
// page), page and cell it is on, a row and the index it is missing from, the
// table a value breaks. A repair asks it once and reads every table's part of
// it: the free list and the pages no tree holds are checked only here.
class WholeFileCheck
{
public:
    struct Message
    {
        QString text;
        std::optional<quint32> tree; // the tree's first page, where the message tells
        std::optional<int> cell;     // a cell on the first of `pages`
        QList<quint32> pages;        // every page the message names, the first its own
        QString index;               // an index the table's rows disagree with
        std::optional<qint64> row;   // with `index`: the row's key
        QString table;               // a table one of whose rows breaks its definition
    };

    // Runs the check on the connection.
    explicit WholeFileCheck(sqlite3 *db);

    // Whether the check ran and found nothing wrong.
    bool passes() const { return m_ran && m_messages.isEmpty(); }
    // Whether every part of the file was checked: false where the check could
    // not run, or stopped at a row it could not read.
    bool complete() const { return m_complete; }
    // What it found wrong, as far as it ran; empty where it passes.
    const QList<Message> &messages() const { return m_messages; }

private:
    bool m_ran = false;
    bool m_complete = false;
    QList<Message> m_messages;
};
