/*
 * Damages one page in a copy of a program file and measures how the repair copes: its time, the
 * rows it lost, the peak memory and the longest silence in its progress. The original is only
 * read. The page is looked up through a read-only connection, overwritten in the plain file, and
 * then the repair runs on the copy with a progress sink that records the gaps. A second entry
 * point times SQLite's own check and copy of a file as the measure to hold a repair against.
 */
#include "RepairBench.h"

#include "PeakMemory.h"

#include "common/ProgressSink.h"
#include "engine/RawConnection.h"
#include "schema/ProgramRepair.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

const QString Source = QStringLiteral("RepairBench");

// The longest time between two reports of a repair's progress, from its start
// to its return: in the window, the longest the window goes without painting.
class ProgressStandstill final : public ProgressSink
{
public:
    ProgressStandstill() { m_since.start(); }
    void begin(const QString &, int) override { mark(); }
    void setValue(int) override { mark(); }
    void end() override { mark(); }
    // Ends the measurement: the longest time and how far into the repair it ended.
    std::pair<qint64, qint64> longest()
    {
        // Counts the stretch between the last report and the repair's return too, so it must be
        // called as soon as the repair is done.
        mark();
        return {m_longest, m_endedAt};
    }

private:
    // Reports at 100, 700 and 900 ms leave gaps of 100, 600 and 200, so the longest is 600 and it
    // ended at 700. Of equal gaps the first is kept.
    void mark()
    {
        const qint64 now = m_since.elapsed();
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_endedAt = now;
        }
        m_last = now;
    }

    QElapsedTimer m_since;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_endedAt = 0;
};

// The page the damage is made on: found through SQLite's own map of the pages.
qint64 pageToDamage(sqlite3 *db, const QString &damage)
{
    // Takes the middle leaf in page order: of 9 leaves, 9 / 2 gives offset 4, the fifth.
    if (damage == QLatin1String("history-leaf"))
        return RawConnection::scalar(
                   db,
                   QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'History' AND "
                                  "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET (SELECT "
                                  "count(*) / 2 FROM dbstat WHERE name = 'History' AND "
                                  "pagetype = 'leaf')"),
                   Source)
            .toLongLong();
    // The catalogue table goes by two names in SQLite, and the query accepts both. In a small file
    // its only leaf can be page 1 itself.
    if (damage == QLatin1String("catalogue-leaf"))
        return RawConnection::scalar(db,
                                     QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name IN "
                                                    "('sqlite_schema', 'sqlite_master') AND "
                                                    "pagetype = 'leaf'"),
                                     Source)
            .toLongLong();
    // An unknown kind of damage gives a page number that the caller turns down.
    return -1;
}

bool damagePage(const QString &path, qint64 page, int pageSize, bool random)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Page 1 keeps the file's header, so that the file is still this program's.
    const qint64 from = page == 1 ? 100 : 0;
    // With pages of 4096 bytes, page 3 is overwritten whole from offset 8192, while page 1 loses
    // 3996 bytes from offset 100. The file's length stays the same.
    QByteArray bytes(pageSize - from, '\0');
    if (random) {
        // The page number is the seed, so the same page gets the same bytes in every run and
        // results can be compared.
        QRandomGenerator generator{quint32(page)};
        for (char &b : bytes)
            b = char(generator.bounded(256));
    }
    return file.seek((page - 1) * pageSize + from) && file.write(bytes) == bytes.size();
}

} // namespace

int MeasureRepairOfOneDamage(const QString &path, const QString &damage)
{
    const QTemporaryDir folder(QFileInfo(path).absolutePath() + QStringLiteral("/repair-XXXXXX"));
    const QString copy = folder.filePath(QStringLiteral("damaged.mdb"));
    if (!folder.isValid() || !QFile::copy(path, copy)) {
        std::printf("  repair, %s: the file could not be copied\n", qPrintable(damage));
        return 1;
    }
    qint64 page = -1;
    int pageSize = 0;
    {
        // The guard lives only in this block, so that the connection is done with before the page
        // is overwritten and the repair opens the copy.
        HandleGuard db;
        if (RawConnection::open(copy, SQLITE_OPEN_READONLY, &db.db) == SQLITE_OK) {
            page = pageToDamage(db.db, damage);
            pageSize =
                RawConnection::scalar(db.db, QStringLiteral("PRAGMA page_size"), Source).toInt();
        }
    }
    // SQLite's smallest page is 512 bytes, so a failed open or query, which leaves 0 or -1, stops
    // here before anything is written.
    if (page < 1 || pageSize < 512 ||
        !damagePage(copy, page, pageSize, damage == QLatin1String("catalogue-leaf"))) {
        std::printf("  repair, %s: no page to damage\n", qPrintable(damage));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    // Its clock starts on construction, so it is made right before the repair; otherwise earlier
    // work would count as silence.
    ProgressStandstill progress;
    const ProgramRepair repair = RepairForTheProgram(copy, &progress);
    const double ms = timer.nsecsElapsed() / 1e6;
    const auto [standstill, endedAt] = progress.longest();
    QStringList told;
    for (const LostRows &lost : repair.repair.report.lost)
        told << QStringLiteral("%1 %2").arg(lost.table).arg(lost.rows);
    std::printf("  repair, %s (page %lld): %.0f ms, %s; lost: %s; peak memory %.0f MB; "
                "longest standstill of its progress %lld ms (ending at %.1f s)\n",
                qPrintable(damage), page, ms,
                repair.repair.report.rebuilt ? "rebuilt" : "found sound",
                told.isEmpty() ? "none" : qPrintable(told.join(QStringLiteral(", "))),
                PeakMegabytes(), standstill, double(endedAt) / 1000);
    // Success means that the repair was measured, whatever it lost or found; 1 is for a copy that
    // couldn't be made or damaged.
    return 0;
}

void MeasureRepairYardsticks(const QString &path)
{
    HandleGuard db;
    if (RawConnection::open(path, SQLITE_OPEN_READONLY, &db.db) != SQLITE_OK)
        return;
    QElapsedTimer timer;
    timer.start();
    RawConnection::run(db.db, QStringLiteral("PRAGMA integrity_check"), Source);
    const double check = timer.nsecsElapsed() / 1e6;
    // VACUUM INTO needs a target that doesn't exist yet or is empty, which a new folder ensures.
    // It lies beside the file, so the copy is written to the same place as the repair's.
    const QTemporaryDir folder(QFileInfo(path).absolutePath() + QStringLiteral("/copy-XXXXXX"));
    timer.restart();
    RawConnection::run(db.db, QStringLiteral("VACUUM INTO ?"), Source,
                       {folder.filePath(QStringLiteral("copy.mdb"))});
    const double copy = timer.nsecsElapsed() / 1e6;
    // A check of 400 ms and a copy of 600 ms set the goal at 2000 ms.
    std::printf("  SQLite's check of the whole file: %.0f ms; a plain copy (VACUUM INTO): %.0f ms; "
                "a repair's goal: at most twice both, %.0f ms\n",
                check, copy, 2 * (check + copy));
    std::fflush(stdout); // before the repairs' own processes print theirs
}
