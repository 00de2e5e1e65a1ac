#include "RepairBench.h"

#include "schema/ProgramRepair.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

struct CloseDb
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

Db openReadOnly(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    return Db(db);
}

// The first column of the first row of `sql`, as a number; -1 where none.
qint64 number(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// The page the damage is made on: found through SQLite's own map of the pages.
qint64 pageToDamage(sqlite3 *db, const QString &damage)
{
    if (damage == QLatin1String("history-leaf"))
        return number(db, "SELECT pageno FROM dbstat WHERE name = 'History' AND pagetype = 'leaf' "
                          "ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat "
                          "WHERE name = 'History' AND pagetype = 'leaf')");
    if (damage == QLatin1String("catalogue-leaf"))
        return number(db, "SELECT max(pageno) FROM dbstat WHERE name IN ('sqlite_schema', "
                          "'sqlite_master') AND pagetype = 'leaf'");
    return -1;
}

bool damagePage(const QString &path, qint64 page, int pageSize, bool random)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Page 1 keeps the file's header, so that the file is still this program's.
    const qint64 from = page == 1 ? 100 : 0;
    QByteArray bytes(pageSize - from, '\0');
    if (random) {
        QRandomGenerator generator{quint32(page)};
        for (char &b : bytes)
            b = char(generator.bounded(256));
    }
    return file.seek((page - 1) * pageSize + from) && file.write(bytes) == bytes.size();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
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
        const Db db = openReadOnly(copy);
        page = pageToDamage(db.get(), damage);
        pageSize = int(number(db.get(), "PRAGMA page_size"));
    }
    if (page < 1 || pageSize < 512 ||
        !damagePage(copy, page, pageSize, damage == QLatin1String("catalogue-leaf"))) {
        std::printf("  repair, %s: no page to damage\n", qPrintable(damage));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const ProgramRepair repair = RepairForTheProgram(copy);
    const double ms = timer.nsecsElapsed() / 1e6;
    QStringList told;
    for (const LostRows &lost : repair.repair.report.lost)
        told << QStringLiteral("%1 %2").arg(lost.table).arg(lost.rows);
    std::printf("  repair, %s (page %lld): %.0f ms, %s; lost: %s; peak memory %.0f MB\n",
                qPrintable(damage), page, ms,
                repair.repair.report.rebuilt ? "rebuilt" : "found sound",
                told.isEmpty() ? "none" : qPrintable(told.join(QStringLiteral(", "))),
                peakMegabytes());
    return 0;
}

void MeasureRepairYardsticks(const QString &path)
{
    const Db db = openReadOnly(path);
    QElapsedTimer timer;
    timer.start();
    char *error = nullptr;
    sqlite3_exec(db.get(), "PRAGMA integrity_check", nullptr, nullptr, &error);
    const double check = timer.nsecsElapsed() / 1e6;
    sqlite3_free(error);
    const QTemporaryDir folder(QFileInfo(path).absolutePath() + QStringLiteral("/copy-XXXXXX"));
    sqlite3_stmt *vacuum = nullptr;
    timer.restart();
    if (sqlite3_prepare_v2(db.get(), "VACUUM INTO ?", -1, &vacuum, nullptr) == SQLITE_OK) {
        const QByteArray into = folder.filePath(QStringLiteral("copy.mdb")).toUtf8();
        sqlite3_bind_text(vacuum, 1, into.constData(), int(into.size()), SQLITE_TRANSIENT);
        sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    const double copy = timer.nsecsElapsed() / 1e6;
    sqlite3_free(error);
    std::printf("  SQLite's check of the whole file: %.0f ms; a plain copy (VACUUM INTO): %.0f ms; "
                "a repair's goal: at most twice both, %.0f ms\n",
                check, copy, 2 * (check + copy));
    std::fflush(stdout); // before the repairs' own processes print theirs
}
