/*
 * Drives its own SQLite connection, and ends the test program through qFatal() when a statement
 * fails. `m_holding` records whether hold() has left a transaction open. hold(),
 * seesCommitWaiting() and the destructor call release() first, so transactions never nest;
 * execute() does not, so its statement commits at once only while nothing is held.
 */
#include "support/OtherProgram.h"

#include <QTest>

#include <sqlite3.h>

OtherProgram::OtherProgram(const QString &path)
{
    // Without the create flag, a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("OtherProgram: cannot open %s", qPrintable(path));
}

OtherProgram::~OtherProgram()
{
    release();
    sqlite3_close_v2(m_db);
}

void OtherProgram::run(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QByteArray text(message ? message : "?");
        sqlite3_free(message);
        qFatal("OtherProgram: %s: %s", sql, text.constData());
    }
}

void OtherProgram::hold(Hold what)
{
    release();
    // BEGIN alone takes no lock; the SELECT takes the read lock, which then lasts until the
    // rollback. BEGIN IMMEDIATE takes the write lock at once.
    if (what == Hold::Read)
        run("BEGIN; SELECT count(*) FROM sqlite_master");
    else if (what == Hold::Write)
        run("BEGIN IMMEDIATE");
    m_holding = what != Hold::Nothing;
}

void OtherProgram::release()
{
    if (m_holding)
        run("ROLLBACK");
    m_holding = false;
}

// Goes from the innermost rows outwards, because each subquery finds its rows through Books and
// Sheets, which must still be there.
void OtherProgram::deleteAthlete(int athleteID)
{
    for (const char *sql :
         {"DELETE FROM History WHERE HistorySheetID IN (SELECT SheetID FROM Sheets JOIN Books "
          "ON BookID = SheetBookID WHERE BookAthleteID = ?)",
          "DELETE FROM Sheets WHERE SheetBookID IN (SELECT BookID FROM Books WHERE "
          "BookAthleteID = ?)",
          "DELETE FROM Books WHERE BookAthleteID = ?", "DELETE FROM Athletes WHERE AthleteID = ?"})
        execute(QLatin1StringView(sql), {athleteID});
}

void OtherProgram::execute(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("OtherProgram: %s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &value = params.at(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8 bytes are gone after this
        // statement. Types not named here are bound as integers, so an empty QVariant becomes 0.
        if (value.typeId() == QMetaType::QString)
            sqlite3_bind_text(stmt, i + 1, value.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            sqlite3_bind_double(stmt, i + 1, value.toDouble());
        else
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // A statement that returns a row ends the program too, as the single step then gives
    // SQLITE_ROW.
    if (rc != SQLITE_DONE)
        qFatal("OtherProgram: %s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
}

bool OtherProgram::seesCommitWaiting()
{
    release();
    const int rc = sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr,
                                nullptr, nullptr);
    // BEGIN succeeds even when the SELECT is refused, so the transaction may be open in either
    // case and has to be ended.
    if (!sqlite3_get_autocommit(m_db))
        run("ROLLBACK");
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        qFatal("OtherProgram: a read failed: %s", sqlite3_errmsg(m_db));
    // While a commit waits for readers to finish, SQLite refuses new ones as busy. This connection
    // sets no busy timeout, so the answer comes at once.
    return rc == SQLITE_BUSY;
}
