/*
 * Hands the file's commit to a single background writer and drains it before reading the flag the
 * commit's lambda sets.
 */
#include "exchange/CommitApart.h"

#include "common/BackgroundWriter.h"
#include "common/ProgressSink.h"

#include <QSaveFile>

bool CommitApart(QSaveFile &file, ProgressSink *progress)
{
    bool committed = false;
    BackgroundWriter writer(1);
    writer.submit([&file, &committed] { committed = file.commit(); });
    writer.drain([progress] {
        if (progress)
            progress->setValue(0);
    });
    return committed;
}
