/*
 * Paints cells of a shown grid through the global registry, then restores them, checking after
 * each step that the colours change while the current row and the scroll position stay put.
 */
#include "common/GlobalState.h"
#include "views/HighlightRegistry.h"
#include "views/ui/ViewGridHighlight.h"
#include "views/ui/ViewGridView.h"

#include <QScrollBar>
#include <QTest>

// The registry painting a detail pane's grid widget.
class TestViewGridHighlight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsAndRestoresCellsKeepingTheCurrentCellAndScroll()
    {
        ViewGrid contents;
        contents.reset(60, 4);
        contents.cell(30, 2).backColour = 0x00FFFF;
        ViewGridView view;
        view.setObjectName(QStringLiteral("flxQuickView"));
        view.resize(300, 200);
        view.setGrid(contents);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentCell(40, 1);
        // Read only after row 40 becomes current, because that scrolls the view; an earlier value
        // would make the later comparisons fail without any painting at fault.
        const int scrolled = view.verticalScrollBar()->value();

        ViewGridHighlight grid(view);
        HighlightRegistry &registry = Global().HighlightedCells();
        QCOMPARE(registry.capacity(), HighlightRegistry::StartCapacity);
        registry.HighlightGridCell(grid, 30, 2, 0xC0C0C0);
        // A second highlight of the same cell must not replace the colour kept for restoring: 30,2
        // goes from 0x00FFFF to 0xC0C0C0 to 0x80000003, then straight back to 0x00FFFF.
        registry.HighlightGridCell(grid, 30, 2, 0x80000003);
        registry.HighlightGridCell(grid, 5, 0, 0xC0C0C0);
        QCOMPARE(view.grid().cell(30, 2).backColour, 0x80000003);
        QCOMPARE(view.model()->index(5, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(192, 192, 192));
        QCOMPARE(view.currentRow(), 40);
        QCOMPARE(view.currentColumn(), 1);
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);

        registry.RestoreHighlightedCells(grid);
        QCOMPARE(view.grid().cell(30, 2).backColour, 0x00FFFF);
        // This cell was never given a colour of its own, so restoring yields the default.
        QCOMPARE(view.grid().cell(5, 0).backColour, ViewGrid::DefaultColour);
        QCOMPARE(view.currentRow(), 40);
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);
    }
};

QTEST_MAIN(TestViewGridHighlight)
#include "tst_viewgridhighlight.moc"
