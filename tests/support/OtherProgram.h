#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// A second program on the same file: a plain SQLite connection of its own
// that can hold a read transaction or a write lock while the code under test
// runs, or change rows as another workstation would.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &path);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    enum class Hold
    {
        Nothing,
        Read,
        Write
    };
    // Begins a transaction that reads the file (others may write but not
    // commit) or takes its write lock (others may not write at all).
    void hold(Hold what);
    // Ends what hold() began, writing nothing.
    void release();
    // Runs one statement with bound values, committed at once.
    void execute(const QString &sql, const QVariantList &params = {});
    // Deletes an athlete with the log data written for them, as another
    // program's delete of the athlete does.
    void deleteAthlete(int athleteID);
    // Whether a commit of another connection waits for the file's readers to
    // go: it holds a new read off meanwhile. Holds nothing afterwards.
    bool seesCommitWaiting();

private:
    void run(const char *sql);
    sqlite3 *m_db = nullptr;
    bool m_holding = false;
};
