#include "common/GlobalState.h"
#include "files/RecentFiles.h"
#include "mainwindow/frmMain.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"
#include "views/HighlightRegistry.h"
#include "views/ViewGrid.h"
#include "views/ViewGridCells.h"

#include <QTest>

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
};

QTEST_MAIN(TestHighlightStart)
#include "tst_highlightstart.moc"
