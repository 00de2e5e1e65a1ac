#include "files/Startup.h"

#include "common/AppPaths.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "engine/TempFile.h"
#include "files/DefaultDatabase.h"
#include "files/FileCopy.h"
#include "files/MainWindowCaption.h"
#include "files/RecentFiles.h"
#include "model/rankings/formula/BodyWeightCoefficients.h"
#include "model/rankings/formula/GradeTable.h"
#include "schema/ConversionWorkFolder.h"
#include "views/HighlightRegistry.h"

#include <QDate>
#include <QFileInfo>

void StartViewState(int screenHeight)
{
    GlobalState &global = Global();
    global.CardZoom = global.WorkoutZoom = global.AthleteZoom =
        StartZoomForScreenHeight(screenHeight);
    global.PrintFooter = PrintFooterText(Today().year());
    // The highlighted cells belong to the grids of the file shown before.
    global.HighlightedCells().recreate();
}

void StartProgramState(int screenHeight)
{
    StartViewState(screenHeight);
    InitSchwartzTable();
    InitMaloneTable();
    InitGradeTable();
}

void RemoveAbandonedWorkFiles()
{
    ConversionWorkFolder::removeAbandoned();
    TempFile::removeAbandoned(AppPaths::dataFolder());
    FileCopy::removeAbandoned();
}

QString FileToOpenAtStartup()
{
    QString last;
    if (!ReadLastFileInUse(last))
        return {};
    if (last.isEmpty()) {
        // A first start finds no default file: it is made here, as an
        // installer would, so that the log-in follows. A file that cannot be
        // made is reported missing by the open.
        const QString path = DefaultDatabasePath();
        if (!QFileInfo::exists(path))
            CreateDefaultDatabase(path);
        return path;
    }
    if (!QFileInfo::exists(last)) {
        Global().prompter().information(
            QStringLiteral("File Not Found"),
            QStringLiteral("The file last used by Vantrel could not be located.\r\n\r\n"
                           "Use File|Open Existing File from the menu to select another file."));
        return {};
    }
    return last;
}
