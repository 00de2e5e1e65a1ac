#include "engine/Database.h"

#include "common/NumberedError.h"

// Placeholder until the engine lands.
Database::Database(sqlite3 *db, QString path, bool exclusive, bool readOnly)
    : m_db(db), m_path(std::move(path)), m_exclusive(exclusive), m_readOnly(readOnly)
{
}
Database::~Database() = default;
