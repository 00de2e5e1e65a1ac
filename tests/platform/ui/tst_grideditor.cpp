#include "platform/ui/GridEditor.h"

#include "support/WindowGrabs.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A 6 x 5 grid (headings included) whose cell (r, c) reads "rc".
QString numberedGrid()
{
    GridContents grid;
    grid.rows = 6;
    grid.columns = 5;
    for (int row = 1; row < 6; ++row)
        for (int column = 1; column < 5; ++column) {
            GridCell cell;
            cell.text = QStringLiteral("%1%2").arg(row).arg(column);
            grid.setCell(row, column, cell);
        }
    return WriteGridContents(grid);
}

} // namespace

class TestGridEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheGridWithItsHeadingsAndSizes()
    {
        GridEditor editor;
        GridContents grid;
        grid.rows = 4;
        grid.columns = 3;
        grid.rowHeights[2] = 45;
        grid.columnWidths[1] = 110;
        grid.columnWidths[0] = 35;
        GridCell heading;
        heading.text = QStringLiteral("Name");
        grid.setCell(0, 1, heading);
        grid.merges.push_back({2, 1, 3, 2});
        QCOMPARE(editor.LoadContents(WriteGridContents(grid)), QString());

        QCOMPARE(editor.model()->rowCount(), 3);
        QCOMPARE(editor.model()->columnCount(), 2);
        QCOMPARE(editor.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(editor.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
        QCOMPARE(editor.model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
        QCOMPARE(editor.rowHeight(1), 45);
        QCOMPARE(editor.columnWidth(0), 110);
        QCOMPARE(editor.verticalHeader()->width(), 35);
        QCOMPARE(editor.rowSpan(1, 0), 2);
        QCOMPARE(editor.columnSpan(1, 0), 2);
    }

    void rowsAndColumnsAreInsertedAndDeletedAtTheSelection()
    {
        GridEditor editor;
        editor.LoadContents(numberedGrid());
        QSignalSpy changes(&editor, &GridEditor::contentsChanged);

        editor.selectRange({2, 1, 3, 1});
        editor.insertRows();
        QCOMPARE(editor.contents().rows, 8);
        QCOMPARE(editor.contents().cell(4, 1).text, QStringLiteral("21"));
        QCOMPARE(editor.model()->rowCount(), 7);
        QCOMPARE(editor.selectedRange(), (GridRange{2, 1, 3, 1}));

        editor.deleteRows();
        QCOMPARE(editor.contents().rows, 6);
        QCOMPARE(editor.contents().cell(2, 1).text, QStringLiteral("21"));

        editor.selectRange({1, 2, 1, 2});
        editor.insertColumns();
        QCOMPARE(editor.contents().columns, 6);
        QCOMPARE(editor.contents().cell(1, 3).text, QStringLiteral("12"));
        editor.selectRange({1, 2, 5, 3});
        editor.deleteColumns();
        QCOMPARE(editor.contents().columns, 4);
        QCOMPARE(editor.contents().cell(1, 2).text, QStringLiteral("13"));
        QCOMPARE(editor.model()->columnCount(), 3);
        QCOMPARE(changes.count(), 4);
    }

    void selectionMergesFormatsAndGoesThroughTheClipboard()
    {
        GridEditor editor;
        editor.LoadContents(numberedGrid());

        editor.selectRange({1, 1, 2, 2});
        editor.copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t12\r\n21\t22"));
        editor.selectRange({4, 3, 4, 3});
        editor.pasteAtSelection();
        QCOMPARE(editor.contents().cell(4, 3).text, QStringLiteral("11"));
        QCOMPARE(editor.contents().cell(5, 4).text, QStringLiteral("22"));
        QCOMPARE(editor.selectedRange(), (GridRange{4, 3, 5, 4}));

        editor.cutSelection();
        QCOMPARE(editor.contents().cell(5, 4).text, QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t12\r\n21\t22"));

        editor.selectRange({1, 1, 2, 3});
        editor.mergeSelection();
        QCOMPARE(editor.contents().merges, (std::vector<GridMerge>{{1, 1, 2, 3}}));
        QCOMPARE(editor.columnSpan(0, 0), 3);
        editor.formatSelection([](GridCell &cell) {
            cell.bold = true;
            cell.fillColour = 65535;
        });
        QVERIFY(editor.contents().cell(2, 3).bold);
        QVERIFY(!editor.contents().cell(3, 3).bold);
        editor.setSelectionBorder(3, 2);
        QCOMPARE(editor.contents().cell(2, 1).borders[3], qint8(2));
        QCOMPARE(editor.contents().cell(1, 1).borders[3], qint8(0));
        editor.unmergeSelection();
        QVERIFY(editor.contents().merges.empty());
        QCOMPARE(editor.columnSpan(0, 0), 1);
    }

    void typedTextAndDraggedSizesAreKept()
    {
        GridEditor editor;
        editor.LoadContents(numberedGrid());
        editor.resize(500, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        editor.setCurrentIndex(editor.model()->index(0, 0));
        QTest::keyClick(&editor, Qt::Key_F2);
        auto *lineEdit = editor.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        QCOMPARE(lineEdit->text(), QStringLiteral("11"));
        QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lineEdit, QStringLiteral("<b>&"));
        QTest::keyClick(lineEdit, Qt::Key_Return);
        QTRY_COMPARE(editor.contents().cell(1, 1).text, QStringLiteral("<b>&"));
        QVERIFY(editor.SaveContents().contains(QStringLiteral("<text>&lt;b&gt;&amp;</text>")));

        editor.horizontalHeader()->resizeSection(2, 130);
        QCOMPARE(editor.contents().columnWidth(3), 130);
        editor.verticalHeader()->resizeSection(0, 33);
        QCOMPARE(editor.contents().rowHeight(1), 33);

        editor.selectRange({2, 2, 3, 3});
        editor.mergeSelection();
        editor.formatSelection([](GridCell &cell) {
            cell.fillColour = 10092543;
            cell.alignment = 4 * 2 + 2;
            cell.borders = {2, 2, 2, 2, 0, 0, 0, 0};
        });
        editor.selectRange({4, 1, 4, 1});
        WindowGrabs::save(editor, QStringLiteral("grid-editor"));
    }
};

QTEST_MAIN(TestGridEditor)
#include "tst_grideditor.moc"
