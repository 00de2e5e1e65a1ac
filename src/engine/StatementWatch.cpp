/*
 * Runs a callback from SQLite's progress handler for as long as the object lives; both
 * constructors end in the same registration.
 */
#include "engine/StatementWatch.h"

#include "engine/Database.h"

#include <sqlite3.h>

namespace {

constexpr int StepsPerCall = 10000;

} // namespace

StatementWatch::StatementWatch(const Database &db, std::function<void()> meanwhile)
    : StatementWatch(db.handle(), std::move(meanwhile))
{}

StatementWatch::StatementWatch(sqlite3 *db, std::function<void()> meanwhile)
    : m_db(db), m_meanwhile(std::move(meanwhile))
{
    // A connection holds a single progress handler, so this replaces any set earlier, and the
    // destructor leaves none.
    sqlite3_progress_handler(
        m_db, StepsPerCall,
        [](void *watch) {
            static_cast<StatementWatch *>(watch)->m_meanwhile();
            return 0; // the statement goes on
        },
        this);
}

StatementWatch::~StatementWatch()
{
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}
