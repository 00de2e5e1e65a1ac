/*
 * Exports the first program, then imports, loads and deletes it three times, printing the
 * process's memory after each step. Before each of these figures the database's cached pages are
 * released and freed memory is handed back, so the numbers show what stays behind and not what is
 * merely waiting to be released. All rounds read the same exported file. A failed export or a
 * refused import ends the measurement early with a printed message.
 */
#include "MemoryAfterWorkBench.h"

#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "common/AllocatorTuning.h"
#include "common/GlobalState.h"
#include "engine/CachedPages.h"
#include "engine/Database.h"
#include "exchange/ProgramExport.h"
#include "exchange/ProgramImport.h"
#include "loading/ProgramLoading.h"
#include "model/organisation/Programs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The second field of statm counts resident pages: 25600 pages of 4096 bytes give 100 MB. The
// result is 0 where the file can't be opened.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

void printMemory(const char *when)
{
#if defined(__GLIBC__)
    // Blocks that malloc maps on their own aren't part of the heap figures, so they are printed
    // separately.
    const struct mallinfo2 heap = mallinfo2();
    std::printf("  %-44s resident %4.0f MB; heap in use %4.0f MB, free in it %4.0f MB "
                "(%zu pieces), mapped apart %3.0f MB\n",
                when, residentMegabytes(), double(heap.uordblks) / 1048576.0,
                double(heap.fordblks) / 1048576.0, heap.ordblks, double(heap.hblkhd) / 1048576.0);
#else
    std::printf("  %-44s resident %4.0f MB\n", when, residentMegabytes());
#endif
}

// What the progress dialog's end hands back once a command has returned.
void endOfWork(const Database &db)
{
    // The cached pages go first, so that their memory is already free when the second call hands
    // freed memory back.
    ReleaseCachedPages(db);
    ReturnFreedMemory();
}

} // namespace

void MeasureMemoryAfterWork(Database &db)
{
    if (Global().AllPrograms().Count() == 0)
        return;
    endOfWork(db);
    printMemory("after the load");
    // The folder is deleted with its contents when the function returns, on the early returns too.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.vlx"));
    const QString failure =
        ProgramExport::ExportProgram(db, Global().AllPrograms().Item(1)->ID, path);
    if (!failure.isEmpty()) {
        std::printf("  export: %s\n", qPrintable(failure));
        return;
    }
    endOfWork(db);
    printMemory("after exporting the first program");
    // Several rounds tell a one-time cost from growth: memory that rises again in each round is
    // being kept by the work itself.
    for (int round = 1; round <= 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ProgramImportResult imported = ProgramImport::ImportFile(db, path);
        if (imported.outcome != ProgramImportResult::Outcome::Imported) {
            std::printf("  import refused: %s\n", qPrintable(imported.message));
            return;
        }
        LoadProgramFromDatabase(db, imported.programID);
        endOfWork(db);
        // Reading the timer also restarts it. The import's time covers loading and the hand-back,
        // and the deletion's time includes printing the line and finding the program.
        const qint64 importing = timer.restart();
        printMemory(qPrintable(QStringLiteral("after import %1 (%2 s)")
                                   .arg(round)
                                   .arg(importing / 1000.0, 0, 'f', 1)));
        ProgramClass *program = nullptr;
        for (ProgramClass &p : Global().AllPrograms())
            if (p.ID == imported.programID)
                program = &p;
        if (!program)
            return;
        // Copied beforehand, so that the deletion doesn't read them from the object while it is
        // being taken out of the collection.
        const QString key = program->Key;
        const int programID = program->ID;
        CommandSteps::deleteInTransaction(
            program->Description, program->Node,
            [&] {
                Global().AllPrograms().Remove(key);
                db.execute(QStringLiteral("DELETE FROM Bars WHERE BarProgramID = ?"), {programID});
                return true;
            },
            CascadeProgress::deleting(*program));
        endOfWork(db);
        const qint64 deleting = timer.restart();
        printMemory(qPrintable(
            QStringLiteral("after deleting it (%1 s)").arg(deleting / 1000.0, 0, 'f', 1)));
    }
#if defined(__GLIBC__)
    // Trimming with no reserve shows how much the hand-back after each step had left in the heap.
    QElapsedTimer timer;
    timer.start();
    malloc_trim(0);
    printMemory(qPrintable(QStringLiteral("after a trim of the whole heap (%1 ms)")
                               .arg(timer.nsecsElapsed() / 1e6, 0, 'f', 0)));
#endif
}
