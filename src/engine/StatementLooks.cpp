#include "engine/StatementLooks.h"

#include <sqlite3.h>

namespace {

// Steps of SQLite's machine between two looks: a fraction of a millisecond.
constexpr int StepsPerLook = 10000;

} // namespace

StatementLooks::StatementLooks(sqlite3 *db, std::function<void()> look)
    : m_db(db), m_look(std::move(look))
{
    sqlite3_progress_handler(
        m_db, StepsPerLook,
        [](void *context) {
            (*static_cast<std::function<void()> *>(context))();
            return 0; // the statement goes on
        },
        &m_look);
}

StatementLooks::~StatementLooks()
{
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}
