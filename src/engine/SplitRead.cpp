#include "engine/SplitRead.h"

#include "engine/Database.h"
#include "engine/ReadTransaction.h"
#include "engine/ReaderConnection.h"
#include "engine/WorkApart.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <thread>

namespace SplitRead {

namespace {

// The part count ForcedParts sets; 0 when none lives.
std::atomic<int> forced{0};

// Whether the file at the database's path is no longer the one it has open.
bool moved(Database &db)
{
    int hasMoved = 0;
    return sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &hasMoved) !=
               SQLITE_OK ||
           hasMoved != 0;
}

} // namespace

int partsFor(Database &db, int wanted)
{
    const int forcedParts = forced.load();
    const int cores = int(std::thread::hardware_concurrency());
    const int parts = forcedParts > 0 ? forcedParts : std::min(wanted, cores);
    if (parts <= 1 || db.isExclusive() || db.transactionDepth() > 0 || !sqlite3_threadsafe() ||
        moved(db))
        return 1;
    const QString journal =
        db.openRecordset(QStringLiteral("PRAGMA journal_mode")).value(0).toString();
    return journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0 ? 1 : parts;
}

void runParts(Database &db, int parts,
              const std::function<void(int part, const ReadSource &source)> &read)
{
    if (parts <= 1) {
        read(0, db);
        return;
    }
    // The read transaction takes the file's shared lock with its first
    // statement and holds it until every part is read: no writer can change
    // the file meanwhile, so the other connections read what this one does.
    const ReadTransaction reading(&db);
    db.openRecordset(QStringLiteral("PRAGMA schema_version"));

    std::vector<std::future<void>> workers;
    std::vector<int> again;
    for (int part = 1; part < parts; ++part) {
        workers.push_back(StartWorkApart([&db, &read, part] {
            ReaderConnection reader(db);
            read(part, ReadSource(reader));
        }));
    }
    std::exception_ptr firstError;
    try {
        read(0, db);
    } catch (...) {
        firstError = std::current_exception();
    }
    for (int part = 1; part < parts; ++part) {
        std::future<void> &worker = workers[std::size_t(part - 1)];
        try {
            worker.get();
        } catch (...) {
            again.push_back(part);
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
    // A file put in the place of this one while the parts were read is
    // another file: what its parts read is read again here.
    if (moved(db)) {
        again.clear();
        for (int part = 1; part < parts; ++part)
            again.push_back(part);
    }
    for (const int part : again)
        read(part, db);
}

ForcedParts::ForcedParts(int parts) : m_before(forced.exchange(parts)) {}

ForcedParts::~ForcedParts()
{
    forced.store(m_before);
}

} // namespace SplitRead
