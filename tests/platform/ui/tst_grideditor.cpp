/*
 * Drives a grid editor through its own calls and through simulated keys and mouse, then compares
 * the stored contents, the table model, the clipboard and the signals told. Contents count rows
 * and columns with the headings as number 0, while the model and the view leave the headings out,
 * so contents cell (1, 1) is model index (0, 0). Most of the numbers below depend on that shift by
 * one. Tests that send input first show the editor in a real window, and keys go to the line edit
 * once a cell is being edited.
 */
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
    // The loops start at 1, so row 0 and column 0 stay without text and the grid has 5 x 4 cells
    // below its headings. Cell (2, 1) reads "21", which lets a test see where a cell has moved to.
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

// Shows the numbered grid in a window of 500 x 300 pixels.
void showNumberedGrid(GridEditor &editor)
{
    editor.LoadContents(numberedGrid());
    editor.resize(500, 300);
    editor.show();
    // A failure here returns from this helper only, so callers must ask currentTestFailed() before
    // they go on.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
}

} // namespace

// Each test makes its own editor, so no grid state passes from one to the next. The clipboard
// belongs to the whole application, which is why tests put their own text there before they
// compare it.
class TestGridEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheGridWithItsHeadingsAndSizes()
    {
        GridEditor editor;
        GridContents grid;
        // These counts include the headings: 4 x 3 here gives a model of 3 rows and 2 columns.
        grid.rows = 4;
        grid.columns = 3;
        grid.rowHeights[2] = 45;
        grid.columnWidths[1] = 110;
        // Column 0 holds the row headings, so its width becomes the width of the vertical header.
        grid.columnWidths[0] = 35;
        GridCell heading;
        heading.text = QStringLiteral("Name");
        grid.setCell(0, 1, heading);
        // A merge is top, left, bottom, right in contents numbers. Rows 2 to 3 and columns 1 to 2
        // become a span of 2 x 2 at view cell (1, 0).
        grid.merges.push_back({2, 1, 3, 2});
        // An empty returned string means that the contents were loaded.
        QCOMPARE(editor.LoadContents(WriteGridContents(grid)), QString());

        QCOMPARE(editor.model()->rowCount(), 3);
        QCOMPARE(editor.model()->columnCount(), 2);
        QCOMPARE(editor.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // A column without heading text shows its letter, and a row without one shows its number:
        // contents column 2 reads "B" and row 3 reads "3".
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
        // Made after loading, so the count at the end covers just the two insertions and two
        // deletions.
        QSignalSpy changes(&editor, &GridEditor::contentsChanged);

        // Two rows are selected, so two are inserted above them: 6 rows become 8 and the text "21"
        // moves from row 2 to row 4. The selection stays on rows 2 to 3, now the new ones, so
        // deleteRows() takes exactly those away again.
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
        // Column 2 is the one just inserted and column 3 holds the old column 2. Deleting both
        // leaves 6 - 2 = 4 columns, and "13" ends up in column 2.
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
        // Cells are parted by tabs and rows by CR LF, with no line break after the last row.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t12\r\n21\t22"));
        // One selected cell is enough to paste a larger block: it is the top left corner, and the
        // selection grows to the 2 x 2 cells that were filled. The cut below relies on that grown
        // selection.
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
        // The function is run on the cells hidden under the merge as well: (2, 3) turns bold,
        // while (3, 3), just below the selection, does not.
        editor.formatSelection([](GridCell &cell) {
            cell.bold = true;
            cell.fillColour = 65535;
        });
        QVERIFY(editor.contents().cell(2, 3).bold);
        QVERIFY(!editor.contents().cell(3, 3).bold);
        // Border 3 goes along the bottom of the whole selection and not under each row. Cell (2,
        // 1) in its last row gets the value 2, and (1, 1) above it keeps 0.
        editor.setSelectionBorder(3, 2);
        QCOMPARE(editor.contents().cell(2, 1).borders[3], qint8(2));
        QCOMPARE(editor.contents().cell(1, 1).borders[3], qint8(0));
        editor.unmergeSelection();
        QVERIFY(editor.contents().merges.empty());
        QCOMPARE(editor.columnSpan(0, 0), 1);
    }

    void aCancelledKeyNeverReachesTheGridOrItsEditor()
    {
        GridEditor editor;
        showNumberedGrid(editor);
        if (QTest::currentTestFailed())
            return;
        editor.setCurrentIndex(editor.model()->index(0, 0));
        QList<QPair<int, int>> pressed;
        QList<int> released;
        // The key code comes by reference, and setting it to 0 cancels the key. This handler
        // cancels X and Ctrl+C, where a shift value of 2 stands for Ctrl, and records each key
        // before changing it.
        connect(&editor, &GridEditor::keyDown, &editor, [&pressed](int &keyCode, int shift) {
            pressed.append({keyCode, shift});
            if (keyCode == 88 || (keyCode == 67 && shift == 2))
                keyCode = 0;
        });
        connect(&editor, &GridEditor::keyUp, &editor,
                [&released](int &keyCode, int) { released.append(keyCode); });

        // Known text that a copy would replace, so it shows whether Ctrl+C got through.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QTest::keyClick(&editor, Qt::Key_X);
        // Typing a letter on a cell would open its editor, so no line edit may exist after the
        // cancelled X.
        QVERIFY(!editor.findChild<QLineEdit *>());
        QCOMPARE(editor.contents().cell(1, 1).text, QStringLiteral("11"));

        QTest::keyClick(&editor, Qt::Key_F2);
        auto *lineEdit = editor.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        // Opening the editor selects its text, and a typed letter would replace it. End drops the
        // selection and puts the caret behind "11", so the letters are added.
        QTest::keyClick(lineEdit, Qt::Key_End);
        // The X is cancelled inside the line edit too, which turns "11" into "11ab".
        QTest::keyClicks(lineEdit, QStringLiteral("axb"));
        QCOMPARE(lineEdit->text(), QStringLiteral("11ab"));
        // Keys pressed in the grid and in the line edit arrive in one sequence. Ctrl is told as a
        // key of its own, 17, before the C it modifies.
        QCOMPARE(pressed,
                 (QList<QPair<int, int>>{
                     {17, 2}, {67, 2}, {88, 0}, {113, 0}, {35, 0}, {65, 0}, {88, 0}, {66, 0}}));
        // C goes up before Ctrl, so 67 precedes 17. Cancelled keys are still told as released,
        // under their own codes.
        QCOMPARE(released, (QList<int>{67, 17, 88, 113, 35, 65, 88, 66}));

        // Not cancelled, Ctrl+C copies the whole selection.
        QTest::keyClick(lineEdit, Qt::Key_Escape);
        editor.selectRange({1, 1, 2, 2});
        // Ctrl+Shift+C must leave the clipboard alone; with the handler disconnected, plain Ctrl+C
        // then copies.
        QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        disconnect(&editor, &GridEditor::keyDown, nullptr, nullptr);
        QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t12\r\n21\t22"));
    }

    void theInCellEditorsCaretAndSelectionAreReadAndSet()
    {
        GridEditor editor;
        showNumberedGrid(editor);
        if (QTest::currentTestFailed())
            return;
        editor.setCurrentIndex(editor.model()->index(1, 2));
        // With no cell being edited, the caret and the selection length read 0, and setting a
        // selection has no effect.
        QCOMPARE(editor.editorCaret(), 0);
        QCOMPARE(editor.editorSelectionLength(), 0);
        editor.setEditorSelection(0, 1);
        QCOMPARE(editor.editorSelectedText(), QString());

        QTest::keyClick(&editor, Qt::Key_F2);
        auto *lineEdit = editor.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        lineEdit->setText(QStringLiteral("A [[x]] B"));
        // Setting the caret leaves nothing selected, and the selection start then reads as the
        // caret position.
        editor.setEditorCaret(5);
        QCOMPARE(editor.editorCaret(), 5);
        QCOMPARE(editor.editorSelectionStart(), 5);
        QCOMPARE(editor.editorSelectionLength(), 0);
        // The arguments are start and length: in "A [[x]] B" the five characters from position 2
        // are "[[x]]".
        editor.setEditorSelection(2, 5);
        QCOMPARE(editor.editorSelectedText(), QStringLiteral("[[x]]"));
        QCOMPARE(editor.editorSelectionStart(), 2);
        QCOMPARE(editor.editorSelectionLength(), 5);
        QCOMPARE(lineEdit->selectedText(), QStringLiteral("[[x]]"));

        // A click in the editor is told once the caret stands where it was put.
        int caretAtClick = -1;
        // The caret is read while the signal is being told, so 5 is seen only if the line edit has
        // already handled the click. The value -1 would mean that no signal came.
        connect(&editor, &GridEditor::gridClicked, &editor,
                [&] { caretAtClick = editor.editorCaret(); });
        lineEdit->setCursorPosition(5);
        // The caret rectangle at position 5 gives the point to click. The caret then goes back to
        // 0, so that a 5 can come only from the click.
        const QPoint beforeClosers =
            lineEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        lineEdit->setCursorPosition(0);
        QTest::mouseClick(lineEdit, Qt::LeftButton, {}, beforeClosers);
        QCOMPARE(caretAtClick, 5);
    }

    void oneEditIsToldInOrder()
    {
        GridEditor editor;
        showNumberedGrid(editor);
        if (QTest::currentTestFailed())
            return;
        editor.setCurrentIndex(editor.model()->index(0, 0));
        QStringList told;
        // Makes a slot that logs a signal's name and its two numbers, such as "moved 2 1". All
        // slots add to the same list, which is what lets the order between different signals be
        // compared.
        const auto tell = [&told](const char *what) {
            return [&told, what](int a, int b) {
                told.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(a).arg(b));
            };
        };
        connect(&editor, &GridEditor::currentCellMoved, &editor, tell("moved"));
        connect(&editor, &GridEditor::cellChanged, &editor, tell("changed"));
        connect(&editor, &GridEditor::editCommitted, &editor, tell("committed"));
        connect(&editor, &GridEditor::leavingCell, &editor, tell("leaving"));
        connect(&editor, &GridEditor::keyDown, &editor, [&told](int &keyCode, int) {
            told.append(QStringLiteral("down %1").arg(keyCode));
        });
        connect(&editor, &GridEditor::gridClicked, &editor,
                [&told] { told.append(QStringLiteral("click")); });

        QTest::keyClick(&editor, Qt::Key_F2);
        auto *lineEdit = editor.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        QTest::keyClick(lineEdit, Qt::Key_Z);
        QTest::keyClick(lineEdit, Qt::Key_Return);
        // The edit may end after the key click has returned, so this retries while events are
        // handled.
        QTRY_COMPARE(editor.contents().cell(1, 1).text, QStringLiteral("z"));
        QTest::keyClick(&editor, Qt::Key_Down);
        // Enter ends the edit and moves down a row, as in a spreadsheet.
        QCOMPARE(told,
                 (QStringList{"down 113", "down 90", "down 13", "changed 1 1", "committed 1 1",
                              "leaving 1 1", "moved 2 1", "down 40", "leaving 2 1", "moved 3 1"}));

        // An edit that changes nothing is no committed edit; Enter on a cell not
        // being edited moves down too.
        told.clear();
        QTest::keyClick(&editor, Qt::Key_F2);
        QTest::keyClick(editor.findChild<QLineEdit *>(), Qt::Key_Return);
        // Waits for the line edit to go, because the next Enter has to reach a grid that isn't
        // being edited.
        QTRY_VERIFY(!editor.findChild<QLineEdit *>());
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(told, (QStringList{"down 113", "down 13", "leaving 3 1", "moved 4 1", "down 13",
                                    "leaving 4 1", "moved 5 1"}));
    }

    void mouseButtonsAndDraggedSizesAreToldWithTheCellUnderThePointer()
    {
        GridEditor editor;
        showNumberedGrid(editor);
        if (QTest::currentTestFailed())
            return;
        QList<QList<int>> buttons;
        // Row, column and current cell are read inside the slot, so the last three numbers show
        // that the editor has set them before it tells the press. The current row gets 1 added to
        // match contents numbers.
        connect(&editor, &GridEditor::mouseDown, &editor, [&](int button, int shift, int x, int y) {
            buttons.append({button, shift, x, y, editor.mouseRow(), editor.mouseColumn(),
                            editor.currentIndex().row() + 1});
        });
        QSignalSpy clicks(&editor, &GridEditor::gridClicked);

        const QPoint inCell = editor.visualRect(editor.model()->index(2, 1)).center();
        // The signal gives positions within the whole editor, headings included, so the point in
        // the viewport has to be mapped.
        const QPoint cellPoint = editor.viewport()->mapTo(&editor, inCell);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, inCell);
        QCOMPARE(clicks.count(), 1);
        // The right button is told as a press, with button 2 and shift 1, but not as a click.
        QTest::mousePress(editor.viewport(), Qt::RightButton, Qt::ShiftModifier, inCell);
        QTest::mouseRelease(editor.viewport(), Qt::RightButton, Qt::ShiftModifier, inCell);
        QCOMPARE(clicks.count(), 1);

        QHeaderView *columns = editor.horizontalHeader();
        // A point in the second column's heading, which is told as row 0, column 2. Pressing it
        // also makes row 1 the current one.
        const QPoint onHeading(columns->sectionViewportPosition(1) + 5, columns->height() / 2);
        QTest::mousePress(columns->viewport(), Qt::LeftButton, {}, onHeading);
        const QPoint headingPoint = columns->viewport()->mapTo(&editor, onHeading);
        QCOMPARE(buttons, (QList<QList<int>>{
                              {1, 0, cellPoint.x(), cellPoint.y(), 3, 2, 3},
                              {2, 1, cellPoint.x(), cellPoint.y(), 3, 2, 3},
                              {1, 0, headingPoint.x(), headingPoint.y(), 0, 2, 1},
                          }));
        // The corner where the headings meet is cell (0, 0). The opposite corner of the window
        // lies beyond the last cell and gives -1 for both.
        QCOMPARE(editor.cellAt(QPoint(1, 1)), QPoint(0, 0));
        QCOMPARE(editor.cellAt(QPoint(editor.width() - 2, editor.height() - 2)), QPoint(-1, -1));

        QSignalSpy rowSizes(&editor, &GridEditor::rowHeightChanged);
        QSignalSpy columnSizes(&editor, &GridEditor::columnWidthChanged);
        // Header sections count from 0 without the headings, so section 1 is told as row 2 and,
        // below, section 0 as column 1.
        editor.verticalHeader()->resizeSection(1, 40);
        columns->resizeSection(0, 90);
        QCOMPARE(rowSizes, (QList<QVariantList>{{2, 40}}));
        QCOMPARE(columnSizes, (QList<QVariantList>{{1, 90}}));
        // Loading sets row heights without telling them as changes, so the count stays at 1.
        editor.LoadContents(numberedGrid());
        QCOMPARE(rowSizes.count(), 1);
    }

    void drawingResumesAfterAsManyResumesAsSuspends()
    {
        GridEditor editor;
        // Suspends are counted: after two, the first resume leaves updates off and the second
        // turns them on. One resume too many changes nothing.
        editor.suspendDrawing();
        editor.suspendDrawing();
        editor.resumeDrawing();
        QVERIFY(!editor.updatesEnabled());
        editor.resumeDrawing();
        QVERIFY(editor.updatesEnabled());
        editor.resumeDrawing();
        QVERIFY(editor.updatesEnabled());
    }

    void typedTextAndDraggedSizesAreKept()
    {
        GridEditor editor;
        showNumberedGrid(editor);
        if (QTest::currentTestFailed())
            return;

        editor.setCurrentIndex(editor.model()->index(0, 0));
        QTest::keyClick(&editor, Qt::Key_F2);
        auto *lineEdit = editor.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        QCOMPARE(lineEdit->text(), QStringLiteral("11"));
        // Selects the whole text so that the typing replaces "11".
        QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lineEdit, QStringLiteral("<b>&"));
        QTest::keyClick(lineEdit, Qt::Key_Return);
        QTRY_COMPARE(editor.contents().cell(1, 1).text, QStringLiteral("<b>&"));
        // The contents keep the characters as typed; they are escaped only in the saved text,
        // where "<b>&" would otherwise be read as markup.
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
        // Moves the selection off the formatted block, so the saved picture shows its fill and
        // borders without the highlight.
        editor.selectRange({4, 1, 4, 1});
        WindowGrabs::save(editor, QStringLiteral("grid-editor"));
    }
};

QTEST_MAIN(TestGridEditor)
#include "tst_grideditor.moc"
