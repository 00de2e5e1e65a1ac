/*
 * Checks when the registry of highlighted grid cells is emptied: at start-up and when a file is
 * opened afresh, but not when an existing file is opened. The tests mark cells of a plain ViewGrid
 * before the window acts, then read the registry back from Global(). As that registry is shared,
 * each test ends by resetting Global().
 */
#include "common/GlobalState.h"
#include "files/DefaultDatabase.h"
#include "files/FileCommands.h"
#include "files/RecentFiles.h"
#include "mainwindow/frmMain.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"
#include "views/HighlightRegistry.h"
#include "views/ViewGrid.h"
#include "views/ViewGridCells.h"

#include <QTest>
#include <QTreeWidget>

// The main window starts its grids' highlighted-cell registry afresh.
class TestHighlightStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpGivesTheRegistryAThousandFreeRecords()
    {
        TestHome home;
        WriteLastFileInUse(home.file("deleted.mdb")); // no file opens
        ViewGrid contents;
        contents.reset(40, 40);
        ViewGridCells cells(contents, QStringLiteral("flxQuickView"));
        HighlightRegistry &registry = Global().HighlightedCells();
        // Cell i lies in row i / 40 and column i % 40, so all 1001 cells differ: i = 1000 gives
        // row 25, column 0, still inside the grid. That many make the registry grow to 1500.
        for (int i = 0; i < 1001; ++i)
            registry.HighlightGridCell(cells, i / 40, i % 40, 0xC0C0C0);
        QCOMPARE(registry.capacity(), 1500);

        frmMain window;
        FakePrompter prompter;
        window.startUp();
        QCOMPARE(Global().HighlightedCells().capacity(), HighlightRegistry::StartCapacity);
        QVERIFY(!Global().HighlightedCells().record(1).Marked);
        Global().reset();
    }

    // A new file, a save as and a compact open their file afresh, which
    // forgets the cells highlighted in the file before; opening an existing
    // file keeps them.
    void aFileOpenedAfreshForgetsTheHighlightedCells_data()
    {
        QTest::addColumn<bool>("afresh");
        QTest::newRow("new, save as, compact") << true;
        QTest::newRow("open existing") << false;
    }
    void aFileOpenedAfreshForgetsTheHighlightedCells()
    {
        QFETCH(bool, afresh);
        TestHome home;
        QCOMPARE(CreateDefaultDatabase(), 0);
        frmMain window;
        FakePrompter prompter;
        ViewGrid contents;
        contents.reset(4, 4);
        ViewGridCells cells(contents, QStringLiteral("flxQuickView"));
        Global().HighlightedCells().HighlightGridCell(cells, 2, 2, 0xC0C0C0);

        const QString path = home.file("vantrl.mdb");
        Global().CurrentFilePath = path;
        FileCommands &commands = window.fileCommands();
        commands.finish(commands.reopen(path, false, QStringLiteral("Compact File Error")), afresh);
        QCOMPARE(window.tvwPI()->topLevelItemCount(), 1);
        // The cell marked above is the first record, so it is still marked exactly when the file
        // was not opened afresh.
        QCOMPARE(Global().HighlightedCells().record(1).Marked, !afresh);
        Global().reset();
    }
};

QTEST_MAIN(TestHighlightStart)
#include "tst_highlightstart.moc"
