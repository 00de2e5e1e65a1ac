/*
 * Drives the designer through its own widgets on a fixture database and checks the outcome in the
 * design held in memory, in the boxes and in the stored pages. Slots count from 1 and tabs from 0,
 * so tab 1 shows slot 2; grid contents count rows and columns from 1, the grid's model from 0. The
 * fixture's template has a grid in slot 1, rich text in slot 2 and a columnar report in slot 3.
 * Answers and dialog steps are scripted before the command that needs them, because the result is
 * checked as soon as the command returns.
 */
#include "reports/ui/OpenDesigner.h"

#include "model/reports/GridLooks.h"
#include "model/reports/ui/frmPrintingOptions.h"
#include "model/reports/ui/frmRenamePage.h"
#include "model/reports/ui/frmReorderPages.h"
#include "platform/PrintDocument.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ui/frmCardPreview.h"
#include "reports/ui/frmWorkout.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/FileBytes.h"
#include "support/ReturnKeyPresses.h"
#include "support/WindowGrabs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The designer window on a stored template: typing into a rich-text and a
// grid section, the settings boxes, the section commands through their
// dialogs, the preview, and Apply, OK and the close question.
class tst_frmWorkout : public QObject
{
    Q_OBJECT

private:
    // Finds a widget by its object name at any depth below w. A wrong name or type ends the whole
    // test program through qFatal: QVERIFY cannot be used here, since it returns without a value
    // and this function has to return a reference.
    template <typename T> static T &child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return *found;
    }

    // Queries the database afresh by the page's ID, so a test compares what was really written and
    // not what the PageClass object still holds in memory.
    static QString storedText(const PageClass &page, const char *column)
    {
        Recordset row = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT * FROM Pages WHERE PageID = ?"), {page.ID});
        return row.value(QLatin1StringView(column)).toString();
    }

private Q_SLOTS:
    void typedSectionsAreAppliedAndPreviewed()
    {
        // Declared before the designer and so destroyed after it: the window is given the
        // fixture's sport and template and must not outlive them.
        ReportsFixture f;
        FakePrompter prompter;
        frmWorkout designer(*f.sport, f.weekly);
        designer.resize(1200, 850);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        // The preview need not be there as soon as show() returns, so this lets events run until
        // it is.
        QTRY_VERIFY(designer.previewWindow());
        QCOMPARE(designer.windowTitle(), QStringLiteral("Edit Report Template"));
        auto &tabs = child<QTabBar>(designer, "tabWorkout");
        // The tab bar has tabs for unused slots too and hides them. Three sections show tabs 0 to
        // 2, and tab 3 waits for a new section.
        QVERIFY(tabs.isTabVisible(2) && !tabs.isTabVisible(3));
        QVERIFY(designer.previewWindow() && designer.previewWindow()->isVisible());
        QCOMPARE(designer.previewWindow()->vspCardPreview().zoom(), 30);

        // Slot 1 is the grid section: type into a cell through the value box.
        GridEditor *grid = designer.grid(1);
        QVERIFY(grid && grid->isVisible());
        // Row 0 of the contents holds the column headings, so column 3 reads "C" there.
        QCOMPARE(grid->contents().cell(0, 3).text, QStringLiteral("C"));
        // Model index (1, 2) is cell (2, 3) of the contents: each number is one higher there,
        // because row 0 and column 0 are the headings.
        grid->setCurrentIndex(grid->model()->index(1, 2)); // C2
        QCOMPARE(child<QLabel>(designer, "lblCellAddress").text(), QStringLiteral("C2"));
        auto &value = child<QLineEdit>(designer, "txtCellValue");
        value.setFocus();
        QTest::keyClicks(&value, QStringLiteral("=A1*2"));
        // No Return has been pressed: the cell follows the value box while the user is still
        // typing.
        QCOMPARE(grid->contents().cell(2, 3).text, QStringLiteral("=A1*2"));
        WindowGrabs::save(designer, QStringLiteral("grid"));

        // Slot 2 is the rich-text section.
        tabs.setCurrentIndex(1);
        RichTextBox *text = designer.richTextBox(2);
        QVERIFY(text && text->isVisible());
        // The sections share one place in the window, so showing the text must hide the grid.
        QVERIFY(!grid->isVisible());
        text->setFocus();
        // Puts the caret behind the stored text, so the typed word is added and replaces nothing.
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" Done"));
        QVERIFY(designer.design().DataChanged);
        const PrintDocument &preview = designer.previewWindow()->vspCardPreview();
        QCOMPARE(preview.pageCount(), 1);
        WindowGrabs::save(designer, QStringLiteral("richtext"));
        WindowGrabs::save(*designer.previewWindow(), QStringLiteral("preview"));

        tabs.setCurrentIndex(2);
        QVERIFY(child<QWidget>(designer, "fraQuickReport").isVisible());
        WindowGrabs::save(designer, QStringLiteral("columnar"));

        // Apply writes the sections and leaves the window open. It must clear DataChanged as well,
        // or closing afterwards would ask about changes already stored.
        child<QPushButton>(designer, "cmdSave").click();
        QVERIFY(designer.design().ApplySucceeded);
        QVERIFY(!designer.design().DataChanged);
        // Filed in the fixture's order: the rich-text page first, then the grid.
        const PageClass &textPage = *f.weekly->Pages().Item(1);
        const PageClass &gridPage = *f.weekly->Pages().Item(2);
        QVERIFY(storedText(textPage, "PageSheetContents").contains(QStringLiteral("Done")));
        // The stored text is parsed back into a grid, which also shows that the written form can
        // be read again.
        const GridContents stored =
            ReadGridContents(storedText(gridPage, "PageGridContents")).contents;
        QCOMPARE(stored.cell(2, 3).text, QStringLiteral("=A1*2"));
        // Stored without the designer's headings.
        QCOMPARE(stored.rowHeight(0), 0);
        QCOMPARE(stored.columnWidth(0), 0);
        // Covers the whole run: neither the typing nor Apply may put up a message.
        QCOMPARE(prompter.shown().size(), 0);
    }

    void settingsChangeTheShownSection()
    {
        ReportsFixture f;
        FakePrompter prompter;
        frmWorkout designer(*f.sport, f.weekly);
        designer.show();
        QTRY_VERIFY(designer.previewWindow());
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1); // rich text
        auto &across = child<QLineEdit>(designer, "txtColumnsPerSheet");
        across.setFocus();
        across.selectAll();
        QTest::keyClicks(&across, QStringLiteral("2"));
        // Moves the focus away before the count is checked, so the test also holds for a box that
        // passes on its value when it is left.
        child<QLineEdit>(designer, "txtMarginLeft").setFocus();
        QCOMPARE(designer.design().slot(2).ColumnsPerSheet, qint16(2));
        // A widget gets keyboard focus only in the active window, and the selection checked below
        // depends on the box getting it.
        designer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&designer));
        // A box selects its whole text when it gets the focus, by a click too.
        auto &top = child<QLineEdit>(designer, "txtMarginTop");
        // Clicks near the left edge. A plain click would set the caret there and drop the
        // selection, so the selecting has to survive the mouse press and release.
        QTest::mouseClick(&top, Qt::LeftButton, {}, QPoint(4, top.height() / 2));
        QTRY_COMPARE(top.selectedText(), QStringLiteral("0.5"));
        child<QPushButton>(designer, "cmdAutoSize").click();
        // One card has 7.5 inches of width to itself; with two across each gets 7.5 / 2 = 3.75.
        // The height stays 10, as the number of rows was not changed.
        QCOMPARE(designer.design().slot(2).PageWidth, 3.75f);
        QCOMPARE(child<QComboBox>(designer, "cboPageSize").currentText(),
                 QStringLiteral("Custom 3.75 x 10"));
        // Smaller cards must not spill the preview onto a second page.
        QCOMPARE(designer.previewWindow()->vspCardPreview().pages().size(), 1);

        // Landscape is the whole template's.
        child<QRadioButton>(designer, "optLandscape").click();
        // Slot 2 is the one on show, so slots 1 and 3 prove that the choice reaches sections the
        // user is not looking at.
        for (int s = 1; s <= 3; ++s)
            QCOMPARE(designer.design().slot(s).SheetOrientation, qint16(1));

        // A style change keeps the other styles' contents.
        const QString rtf = designer.design().slot(2).SheetContents;
        child<QRadioButton>(designer, "optGridStyle").click();
        QVERIFY(designer.grid(2)->isVisible());
        child<QRadioButton>(designer, "optTextStyle").click();
        QCOMPARE(designer.design().slot(2).SheetContents, rtf);
    }

    void sectionCommandsWorkThroughTheirDialogs()
    {
        ReportsFixture f;
        FakePrompter prompter;
        frmWorkout designer(*f.sport, f.weekly);
        designer.show();
        auto &tabs = child<QTabBar>(designer, "tabWorkout");

        // The new section goes behind the last one, takes its number from its place, and becomes
        // the current tab: index 3 is section 4.
        designer.newSection();
        QVERIFY(tabs.isTabVisible(3));
        QCOMPARE(tabs.tabText(3), QStringLiteral("New Section 4"));
        QCOMPARE(tabs.currentIndex(), 3);

        // The steps are handed over first, because renameSection opens the dialog itself and the
        // new tab name is expected right after the call.
        DialogDriver::whenShown<frmRenamePage>([](frmRenamePage &dialog) {
            DialogDriver::type(dialog, "txtPageName", QStringLiteral("Maxes"));
            DialogDriver::click(dialog, "cmdOK");
        });
        designer.renameSection();
        QCOMPARE(tabs.tabText(3), QStringLiteral("Maxes"));

        // Move "Maxes" to the top.
        DialogDriver::whenShown<frmReorderPages>([](frmReorderPages &dialog) {
            auto *list = dialog.findChild<QListWidget *>();
            // List rows count from 0, so row 3 is "Maxes". Three moves take it 3, 2, 1, 0, which
            // works because the selection travels with the moved row.
            list->setCurrentRow(3);
            for (int k = 0; k < 3; ++k)
                DialogDriver::click(dialog, "cmdMoveUp");
            DialogDriver::click(dialog, "cmdOK");
        });
        designer.reorderSections();
        QCOMPARE(tabs.tabText(0), QStringLiteral("Maxes"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("Section 1"));

        // Deleting asks first, so the Yes has to be waiting before the command runs.
        prompter.scriptAnswer(Prompter::Yes);
        // After the move, index 1 is "Section 1", so that is the section deleted.
        tabs.setCurrentIndex(1);
        designer.deleteSection();
        // The emptied tab is hidden and the later ones keep their indexes; the current tab has to
        // move off it, or the window would show a section that is gone.
        QVERIFY(!tabs.isTabVisible(1));
        QVERIFY(tabs.currentIndex() != 1);

        // OK applies and closes.
        child<QPushButton>(designer, "cmdOK").click();
        QVERIFY(!designer.isVisible());
        QVERIFY(designer.RefreshRequested());
        QStringList names;
        // The returned pointer owns the collection, so it is held in a variable while the loop
        // walks through it.
        const std::unique_ptr<Pages> pages = f.weekly->PagesInOrder();
        for (const PageClass &page : *pages)
            names.append(page.Description);
        // Reads the order, the new name and the deletion back from the template: "Maxes" moved to
        // the front, and "Section 1" is missing.
        QCOMPARE(names, (QStringList{QStringLiteral("Maxes"), QStringLiteral("Section 2"),
                                     QStringLiteral("Section 3")}));
    }

    // Yes stores and closes, No closes without storing, and Cancel does neither, so the edit can
    // go on.
    void closingAsksAboutChanges_data()
    {
        // The button travels as a plain int and is cast back in the test, so its enum needs no
        // registering with Qt's type system.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("yes") << int(Prompter::Yes) << true << true;
        QTest::newRow("no") << int(Prompter::No) << true << false;
        QTest::newRow("cancel") << int(Prompter::Cancel) << false << false;
    }

    void closingAsksAboutChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, stored);
        ReportsFixture f;
        FakePrompter prompter;
        // A null template starts a new one, which is why the title differs from the one shown for
        // an existing template.
        frmWorkout designer(*f.sport, nullptr);
        designer.show();
        QCOMPARE(designer.windowTitle(), QStringLiteral("New Report Template"));
        auto &name = child<QLineEdit>(designer, "txtWorkoutName");
        name.selectAll();
        // Typing the name is the one change made, and it is enough to bring up the question on
        // closing.
        QTest::keyClicks(&name, QStringLiteral("Coach's Maxes"));
        prompter.scriptAnswer(Prompter::Button(answer));
        child<QPushButton>(designer, "cmdCancel").click();
        QCOMPARE(designer.isVisible(), !closed);
        QCOMPARE(prompter.shown().at(0).text,
                 QStringLiteral("The changes you made have not been saved.\r\n\r\nDo you want to "
                                "save them now?"));
        // Looks the template up by its typed name in the sport's collection, where it must appear
        // for Yes and for no other answer.
        const WorkoutClass *added = f.sport->Workouts().Find(QStringLiteral("Coach's Maxes"));
        QCOMPARE(added != nullptr, stored);
        // A new template starts with one section, so storing it gives one page.
        if (added)
            QCOMPARE(added->Pages().Count(), 1);
    }

    void pasteMovesReferencesFromTheCopiedBlock()
    {
        ReportsFixture f;
        FakePrompter prompter;
        frmWorkout designer(*f.sport, f.weekly);
        designer.show();
        GridEditor *grid = designer.grid(1);
        // Sets the formula directly in the contents, so that only the copying and pasting goes
        // through the keyboard.
        grid->changeContents([](GridContents &g) {
            GridCell cell;
            cell.text = QStringLiteral("=A1+B$2");
            g.setCell(1, 1, cell);
        });
        grid->setFocus();
        grid->selectRange({1, 1, 1, 1});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // One row down from the copied cell: the relative row in A1 becomes 2, while $ holds the
        // row of B$2. The rewritten references come out in lower case.
        grid->selectRange({2, 1, 2, 1});
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->contents().cell(2, 1).text, QStringLiteral("=a2+b$2"));
        // The clipboard keeps the text as it was copied; the references are moved while pasting,
        // by the distance from the copied block to the target.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("=A1+B$2"));
        // A paste that would reach above row 1 is refused.
        grid->selectRange({1, 2, 1, 2});
        grid->changeContents([](GridContents &g) {
            GridCell cell;
            cell.text = QStringLiteral("=A1");
            g.setCell(2, 2, cell);
        });
        // B2 holds =A1, and pasting it one row higher into B1 would turn row 1 into row 0.
        grid->selectRange({2, 2, 2, 2});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        grid->selectRange({1, 2, 1, 2});
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Cell Reference Error"));
        // The refusal leaves the target as it was, here empty, and does not write a broken
        // formula.
        QCOMPARE(grid->contents().cell(1, 2).text, QString());
    }

    // The fixture's grid cell A1: "[[Bench Press,!A]] ((Dash Score$)) <<FirstName>>".
    void clickInATagSelectsTheWholeTag()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        GridEditor *grid = designer.grid(1);
        // Wide enough for the cell editor to show the whole text.
        grid->changeContents([](GridContents &g) { g.columnWidths[1] = 420; });
        const QModelIndex a1 = grid->model()->index(0, 0);
        grid->setCurrentIndex(a1);
        TagSelection &tags = designer.tagSelection();

        // In the cell editor: inside "((Dash Score$))", then past the end.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens a line edit over the cell. The pointer is null if editing did not start, and
        // the clicks below need the editor itself.
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(a1));
        QVERIFY(editor);
        // The log tag takes characters 0 to 17 and a space follows, so the ranking tag runs from
        // 19 to 33. Position 25 lies inside it.
        clickAt(*editor, 25);
        QCOMPARE(grid->editorSelectedText(), QStringLiteral("((Dash Score$))"));
        QCOMPARE(tags.SelectedRankingTag, QStringLiteral("Dash Score$"));
        // Each kind of tag has its own field, and a click on one kind has to leave the other two
        // empty.
        QVERIFY(tags.SelectedLogTag.isEmpty() && tags.SelectedSpecialTag.isEmpty());
        // Start and end count from 1 and include the brackets: characters 19 to 33 give 20 to 34.
        QCOMPARE(tags.TagStart, 20);
        QCOMPARE(tags.TagEnd, 34);
        QVERIFY(tags.EditingInCell && !tags.EditingInValueBox);
        // Position 19 is just before the opening brackets. The edge does not count as inside, so
        // nothing is selected and start and end both become the caret's place counted from 1,
        // which is 20.
        clickAt(*editor, 19);
        QVERIFY(grid->editorSelectedText().isEmpty());
        QVERIFY(tags.SelectedRankingTag.isEmpty());
        QCOMPARE(tags.TagStart, 20);
        QCOMPARE(tags.TagEnd, 20);
        // A key moves the insertion point to the caret, as it stands before the key.
        QTest::keyClick(editor, Qt::Key_Home);
        QCOMPARE(tags.TagStart, 20);
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(tags.TagStart, 1);
        QCOMPARE(tags.TagEnd, 1);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Read after Escape, so the later comparison holds whatever that key itself recorded.
        const int insertAt = tags.TagStart;

        // In the value box: inside "<<FirstName>>", and between the log tag's closing brackets.
        auto &value = child<QLineEdit>(designer, "txtCellValue");
        QCOMPARE(value.text(), QStringLiteral("[[Bench Press,!A]] ((Dash Score$)) <<FirstName>>"));
        // The special tag covers characters 35 to 47, so 40 falls within the name.
        clickAt(value, 40);
        QCOMPARE(value.selectedText(), QStringLiteral("<<FirstName>>"));
        QCOMPARE(tags.SelectedSpecialTag, QStringLiteral("FirstName"));
        QVERIFY(tags.EditingInValueBox && !tags.EditingInCell);
        QCOMPARE(tags.TagStart, insertAt); // the value box's own selection serves the commands
        // The log tag's closing brackets are characters 16 and 17, so the caret stands between
        // them. That is no longer inside the tag, and the special tag picked before must be
        // cleared too.
        clickAt(value, 17);
        QVERIFY(!value.hasSelectedText());
        QVERIFY(tags.SelectedSpecialTag.isEmpty() && tags.SelectedLogTag.isEmpty());
        clickAt(value, 5);
        QCOMPARE(value.selectedText(), QStringLiteral("[[Bench Press,!A]]"));
        // The field holds the tag's text without its brackets, while the selection on screen
        // includes them.
        QCOMPARE(tags.SelectedLogTag, QStringLiteral("Bench Press,!A"));
    }

    void enterInTheValueBoxGoesToTheGrid()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        GridEditor *grid = designer.grid(1);
        grid->setCurrentIndex(grid->model()->index(2, 1)); // B3
        auto &value = child<QLineEdit>(designer, "txtCellValue");
        value.setFocus();
        QTest::keyClicks(&value, QStringLiteral("Sets"));
        QTest::keyClick(&value, Qt::Key_Return);
        QCOMPARE(grid->contents().cell(3, 2).text, QStringLiteral("Sets"));
        // Asks the window which of its children has the focus, which gives an answer even if the
        // window is not the active one.
        QCOMPARE(designer.focusWidget(), grid);
        QCOMPARE(child<QLabel>(designer, "lblCellAddress").text(), QStringLiteral("B4"));
        // The box now shows B4, which is empty. Text left over from B3 would look like the
        // contents of the new cell.
        QVERIFY(value.text().isEmpty());
        // Enter ends an edit in the grid and moves down again.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Closing the cell editor can take another turn of the event loop, so the new address is
        // waited for.
        QTRY_COMPARE(child<QLabel>(designer, "lblCellAddress").text(), QStringLiteral("B5"));
        QCOMPARE(grid->contents().cell(4, 2).text, QStringLiteral("5"));
    }

    // The designer has no default button: Return in any box or list of any
    // section opens no dialog and stores nothing.
    void returnPressesNoButton()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        const QString file = Global().CurrentDatabase->path();
        // A digest of the database file catches a write to any table, not just to the pages.
        const QByteArray stored = FileBytes::digest(file);
        auto &tabs = child<QTabBar>(designer, "tabWorkout");
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (!tabs.isTabVisible(tab))
                continue;
            // Each section is brought up in turn, so that its own boxes are on show when Return is
            // pressed in them.
            tabs.setCurrentIndex(tab);
            const QList<ReturnKeyPresses::Press> presses =
                ReturnKeyPresses::pressInEveryInput(designer);
            // On failure the message names the presses that had an effect, which a bare check
            // would not tell.
            QVERIFY2(presses.isEmpty(), qPrintable(ReturnKeyPresses::describe(presses)));
        }
        QVERIFY(designer.isVisible());
        QCOMPARE(open.prompter.shown().size(), 0);
        QCOMPARE(FileBytes::digest(file), stored);
    }

    void rulerSetsWhereTheTextWraps()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        auto &ruler = child<QSlider>(designer, "sldContents");
        QVERIFY(!ruler.isVisible()); // over a grid section
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        QVERIFY(ruler.isVisible());
        QCOMPARE(ruler.maximum(), 30); // 7.5 inches in quarter inches
        QCOMPARE(ruler.tickInterval(), 1);
        RichTextBox *text = designer.richTextBox(2);
        QCOMPARE(ruler.value(), 0);
        // The track lines up with the card: the handle's middle at 0 over its left edge.
        const int handle = ruler.style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &ruler);
        // A slider at 0 has the middle of its handle half a handle in from its left edge. The
        // ruler therefore starts half a handle left of the text, and is one whole handle wider to
        // line up at the right end too.
        QTRY_COMPARE(ruler.mapTo(&designer, QPoint(handle / 2, 0)).x(),
                     text->mapTo(&designer, QPoint()).x());
        QCOMPARE(ruler.width(), text->width() + handle);

        // Cleared first, so the check after the move tells whether the ruler set it.
        designer.design().DataChanged = false;
        // 22 quarter inches are 5.5 inches, and at 1440 twips to the inch that makes 7920.
        ruler.setValue(22);
        QCOMPARE(text->RightMargin(), 7920); // 5.5 inches
        // Moving the ruler alone does not count as an edit of the template, so it must not lead to
        // the question on closing.
        QVERIFY(!designer.design().DataChanged);
        // The section's other box shows the margin again when the caret moves.
        text->setSelStart(3);
        QCOMPARE(ruler.value(), 22);
        WindowGrabs::save(designer, QStringLiteral("ruler"));
        child<QRadioButton>(designer, "optQuickReportStyle").click();
        QVERIFY(!ruler.isVisible());
    }

    // The margin is half of what the cards leave free. Across, 8.5 - 2 x 3.5 = 1.5 gives 0.75;
    // down, 11 - 2 x 4 = 3 gives 1.5. Landscape swaps the sides: 11 - 7 = 4 gives 2, and 8.5 - 8 =
    // 0.5 gives 0.25.
    void centringCommandsSetTheMargins_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("across");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<float>("margin");
        QTest::newRow("across") << false << true << "txtMarginLeft"
                                << "txtMarginRight" << 0.75f;
        QTest::newRow("down") << false << false << "txtMarginTop"
                              << "txtMarginBottom" << 1.5f;
        QTest::newRow("across a landscape sheet") << true << true << "txtMarginLeft"
                                                  << "txtMarginRight" << 2.0f;
        QTest::newRow("down a landscape sheet") << true << false << "txtMarginTop"
                                                << "txtMarginBottom" << 0.25f;
    }

    // Two cards of 3.5 x 4 inches across and down a Letter sheet.
    void centringCommandsSetTheMargins()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, across);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(float, margin);
        OpenDesigner open;
        frmWorkout &designer = open.window;
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        // The sheet is turned before the card sizes are set, so whatever the turn does to the slot
        // is overwritten by the values this test counts on.
        if (landscape)
            child<QRadioButton>(designer, "optLandscape").click();
        // A reference into the live design: the values go in without passing through the boxes,
        // and the command's result is read from the same slot.
        SectionSlot &s = designer.design().slot(2);
        s.ColumnsPerSheet = 2;
        s.RowsPerSheet = 2;
        s.PageWidth = 3.5f;
        s.PageHeight = 4;
        designer.design().DataChanged = false;
        auto &command =
            child<QPushButton>(designer, across ? "cmdCenterHorizontal" : "cmdCenterVertical");
        // The button is hidden, yet click() still runs its command, since Qt holds back a click
        // only on a disabled button.
        QVERIFY(command.isHidden());
        command.click();
        // Formatted as the shortest number, so 2.0 is expected in the box as "2".
        const QString text = QString::number(double(margin));
        QCOMPARE(child<QLineEdit>(designer, first.toLatin1()).text(), text);
        QCOMPARE(child<QLineEdit>(designer, second.toLatin1()).text(), text);
        QCOMPARE(across ? s.MarginLeft : s.MarginTop, margin);
        QCOMPARE(across ? s.MarginRight : s.MarginBottom, margin);
        QVERIFY(designer.design().DataChanged);
    }

    void toolbarFormatsTheSelection()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        GridEditor *grid = designer.grid(1);
        auto &alignment = child<QComboBox>(designer, "cboAlignment");
        QCOMPARE(alignment.count(), 9);
        // The range is top row, left column, bottom row, right column: the four cells B2 to C3.
        grid->selectRange({2, 2, 3, 3});
        child<QToolButton>(designer, "cmdBold").click();
        alignment.setCurrentIndex(3);
        // Setting the index in code does not send activated, which Qt keeps for a choice made by
        // the user, so the test sends it itself.
        Q_EMIT alignment.activated(3); // "lefttop"
        child<QToolButton>(designer, "cmdWrapText").click();
        for (int row = 2; row <= 3; ++row)
            for (int column = 2; column <= 3; ++column) {
                const GridCell cell = grid->contents().cell(row, column);
                QVERIFY(cell.bold && cell.wordWrap);
                // The stored number is not the place in the list: entry 3 is stored as 5, and
                // entry 0 further down as 6.
                QCOMPARE(cell.alignment, qint16(5));
            }
        alignment.setCurrentIndex(0);
        Q_EMIT alignment.activated(0); // "left" is left and middle
        QCOMPARE(grid->contents().cell(2, 2).alignment, qint16(6));
        child<QToolButton>(designer, "cmdMergeCells").click();
        // Asked from the bottom right cell, the answer has to be the whole merged block, so each
        // covered cell knows where it belongs.
        QCOMPARE(GridEdits::blockAt(grid->contents(), 3, 3), (GridRange{2, 2, 3, 3}));
        QVERIFY(designer.design().DataChanged);

        // Cancel in the colour dialog changes nothing; OK applies the colour.
        designer.design().DataChanged = false;
        // Set up before the click, because the button opens the dialog and the colour is checked
        // straight after.
        DialogDriver::whenShown<QColorDialog>([](QColorDialog &dialog) { dialog.reject(); });
        child<QToolButton>(designer, "cmdBackColor").click();
        QCOMPARE(grid->contents().cell(2, 2).fillColour, GridCell().fillColour);
        QVERIFY(!designer.design().DataChanged);
        DialogDriver::whenShown<QColorDialog>([](QColorDialog &dialog) {
            dialog.setCurrentColor(QColor(255, 0, 0));
            dialog.accept();
        });
        child<QToolButton>(designer, "cmdForeColor").click();
        // Red is stored in the lowest byte, so pure red is 255 and not 16711680 as in the usual
        // RGB order.
        QCOMPARE(grid->contents().cell(2, 2).textColour, qint64(255));
        QVERIFY(designer.design().DataChanged);

        // A rich-text section takes the same buttons and three alignments.
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        // The list is filled anew for the kind of section, so an index means something different
        // here than over the grid.
        QCOMPARE(alignment.count(), 3);
        RichTextBox *text = designer.richTextBox(2);
        text->selectAll();
        child<QToolButton>(designer, "cmdBold").click();
        alignment.setCurrentIndex(2);
        Q_EMIT alignment.activated(2);
        QCOMPARE(text->SelBold(), std::optional<bool>(true));
        // For rich text the place in the list and the alignment value agree: entry 2 gives 2.
        QCOMPARE(text->SelAlignment(), std::optional<int>(2));
    }

    void headerRowIsMarkedFromTheRowHeading()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        GridEditor *grid = designer.grid(1);
        auto &menu = child<QMenu>(designer, "mnuSelection");
        QAction *headerRow = nullptr;
        // The action is looked up by its label, so a renamed menu entry fails at the check below
        // the loop.
        for (QAction *action : menu.actions())
            if (action->text() == QStringLiteral("Header Row"))
                headerRow = action;
        QVERIFY(headerRow);
        QHeaderView *rows = grid->verticalHeader();
        // Section 1 of the header is row 2 of the grid. The point lies 3 pixels below that row's
        // top edge, in the coordinates of the header's viewport, where the click is sent.
        const QPoint row2(rows->width() / 2, rows->sectionViewportPosition(1) + 3);
        // The first round marks the row and the second takes the mark off. The tick seen on
        // opening the menu shows the state before the command, hence the opposite of marked.
        for (const bool marked : {true, false}) {
            QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, row2);
            QTRY_VERIFY(menu.isVisible());
            QVERIFY(headerRow->isVisible());
            QCOMPARE(headerRow->isChecked(), !marked);
            headerRow->trigger();
            // Triggering an action in code leaves the menu open, and the next round has to open it
            // afresh to see the tick brought up to date.
            menu.close();
            QCOMPARE(GridLooks::isHeaderRow(grid->contents(), 2), marked);
            // The neighbouring row shows that the command works on the clicked row alone.
            QVERIFY(!GridLooks::isHeaderRow(grid->contents(), 3));
        }
    }

    void printingOptionsSetTheSheet()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        DialogDriver::whenShown<frmPrintingOptions>([](frmPrintingOptions &dialog) {
            QCOMPARE(dialog.WorkoutName, QStringLiteral("Weekly Card"));
            child<QRadioButton>(dialog, "optLandscape").click();
            DialogDriver::type(dialog, "txtColumnsPerSheet", QStringLiteral("2"));
            DialogDriver::click(dialog, "cmdOK");
        });
        child<QPushButton>(designer, "cmdPrintingOptions").click();
        // The orientation goes to all three sections, whereas the column count below is checked on
        // slot 2, the section shown.
        for (int s = 1; s <= 3; ++s)
            QCOMPARE(designer.design().slot(s).SheetOrientation, qint16(1));
        QCOMPARE(designer.design().slot(2).ColumnsPerSheet, qint16(2));
        // The designer's own boxes have to follow the dialog, or they would show the old settings
        // beside the new design.
        QCOMPARE(child<QLineEdit>(designer, "txtColumnsPerSheet").text(), QStringLiteral("2"));
        QVERIFY(child<QRadioButton>(designer, "optLandscape").isChecked());
        QVERIFY(designer.design().DataChanged);
    }

    // A paper the designer's list lacks is a custom sheet of its size in
    // every section, not only in the one shown.
    void printingOptionsGiveEverySectionTheSamePaper()
    {
        OpenDesigner open;
        frmWorkout &designer = open.window;
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        DialogDriver::whenShown<frmPrintingOptions>([](frmPrintingOptions &dialog) {
            auto &papers = child<QComboBox>(dialog, "cboPaperSize");
            // Found by the number stored with the entry, so the wording of the list does not
            // matter.
            papers.setCurrentIndex(papers.findData(11)); // A5, not in the designer's list
            DialogDriver::click(dialog, "cmdOK");
        });
        child<QPushButton>(designer, "cmdPrintingOptions").click();
        const SectionSlot &shown = designer.design().slot(2);
        QCOMPARE(shown.SheetSize, qint16(PageClass::CustomSheet));
        // A5 is 148 mm wide, and 148 / 25.4 is about 5.83 inches. The tolerance allows for
        // rounding on the way.
        QVERIFY(qAbs(shown.SheetWidth - 148 / 25.4f) < 0.01f);
        // Goes through every slot, the unused ones included, so a section added later starts on
        // the same paper.
        for (int s = 1; s <= WorkoutDesign::Slots; ++s) {
            QCOMPARE(designer.design().slot(s).SheetSize, shown.SheetSize);
            QCOMPARE(designer.design().slot(s).SheetWidth, shown.SheetWidth);
            QCOMPARE(designer.design().slot(s).SheetHeight, shown.SheetHeight);
        }
        QVERIFY(child<QComboBox>(designer, "cboPaperSize").currentText().startsWith(u"Custom "));
    }

    // A template that cannot be read says so once; the window still opens
    // on what was set up, and the wait cursor is gone.
    void aTemplateThatCannotLoadSaysSoAndStaysOpen()
    {
        ReportsFixture f;
        FakePrompter prompter;
        // With the table renamed, reading the template's pages fails in the database itself.
        Global().CurrentDatabase->execute(QStringLiteral("ALTER TABLE Pages RENAME TO Gone"));
        // Loading happens in the constructor and so does the message, so the answer must be there
        // before the window is built.
        prompter.scriptAnswer(Prompter::Ok);
        frmWorkout designer(*f.sport, f.weekly);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text, QStringLiteral("Error in frmWorkout_Load"));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        // Something that should not happen cannot be waited for, so this gives a preview a short
        // time to turn up before its absence is checked.
        QTest::qWait(50);
        QVERIFY(designer.isVisible());
        QVERIFY(!designer.previewWindow());
        // The table gets its name back while the window and the fixture still exist; both are
        // destroyed after this line.
        Global().CurrentDatabase->execute(QStringLiteral("ALTER TABLE Gone RENAME TO Pages"));
    }

    // Text in a font that is not installed is told of once while the window
    // is open, however often the caret moves within it; a font that
    // fontconfig stands in for with the same metrics counts as installed.
    void aMissingFontIsToldOfOnce_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("boxes");
        QTest::newRow("not installed") << "Coach Script Pro" << 1;
        QTest::newRow("stood in for with the same metrics") << "Times New Roman" << 0;
        QTest::newRow("installed") << "DejaVu Sans" << 0;
    }
    void aMissingFontIsToldOfOnce()
    {
        QFETCH(QString, font);
        QFETCH(int, boxes);
        ReportsFixture f;
        FakePrompter prompter;
        // Page 1 of the fixture is the rich-text one, shown in slot 2. The font goes into the
        // table of its RTF text, and before the designer is built, as that is when the template is
        // read.
        f.weekly->Pages().Item(1)->EditPage(
            {.SheetContents = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 %1;}}\\f0 Squat [[Squat]] "
                                             "sets}")
                                  .arg(font)});
        frmWorkout designer(*f.sport, f.weekly);
        designer.show();
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        RichTextBox *text = designer.richTextBox(2);
        text->setFocus();
        // Six caret moves, a click and a change of tab and back each give the designer another
        // chance to repeat the message.
        for (int key = 0; key < 6; ++key)
            QTest::keyClick(text, Qt::Key_Right);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(0);
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(1);
        QCOMPARE(int(prompter.shown().size()), boxes);
        // Without a message there is no first entry to look at, so these rows end here.
        if (boxes == 0)
            return;
        QCOMPARE(prompter.shown().first().kind, QStringLiteral("information"));
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Missing Font"));
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("This template is using a font style that is not installed on "
                                "this computer.\r\n\r\nThere are two ways to fix this:\r\n    "
                                "1. Edit the template and change the font to one that is on this "
                                "computer.\r\n    2. Install the font Coach Script Pro onto this "
                                "computer.  Many fonts can be found on the Internet."));
    }

    void windowLaysItselfOutOnResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(1000, 720);
        QTest::newRow("large") << QSize(1600, 1100);
    }

    void windowLaysItselfOutOnResize()
    {
        QFETCH(QSize, size);
        OpenDesigner open(size);
        frmWorkout &designer = open.window;
        // The window system may apply the size a little later, and the positions below make sense
        // only once it has.
        QTRY_COMPARE(designer.size(), size);
        // The widgets sit in different parents, so each position is converted to the window's
        // coordinates before they are compared.
        const auto box = [&](const char *name) {
            QWidget &w = child<QWidget>(designer, name);
            return QRect(w.mapTo(&designer, QPoint()), w.size());
        };
        // Preview at the left of the bottom row; Apply, OK, Cancel at its right.
        const QRect preview = box("cmdPreview");
        const QRect apply = box("cmdSave");
        const QRect ok = box("cmdOK");
        const QRect cancel = box("cmdCancel");
        QVERIFY(preview.left() < 20);
        QVERIFY(size.width() - cancel.right() < 20);
        QVERIFY(apply.right() < ok.left() && ok.right() < cancel.left());
        // All four buttons must keep to the bottom edge at both sizes, with less than 20 pixels to
        // spare.
        for (const QRect &button : {preview, apply, ok, cancel})
            QVERIFY(size.height() - button.bottom() < 20);
        // The tab strip across the window, the tag buttons below the section.
        const QRect tabs = box("tabWorkout");
        QVERIFY(size.width() - tabs.width() < 30);
        const QRect tagButtons = box("fraTags");
        QScrollArea &view = child<QScrollArea>(designer, "vsvNormal0");
        // The scroll area is measured from outside, as its place in the window counts here and not
        // the size of what it scrolls.
        const QRect section(view.mapTo(&designer, QPoint()), view.size());
        QVERIFY(section.top() > tabs.bottom());
        QVERIFY(section.bottom() < tagButtons.top() && tagButtons.bottom() < apply.top());
        QVERIFY(size.width() - section.width() < 30);
        // The grid is as large as its view port.
        QCOMPARE(designer.grid(1)->size(), view.viewport()->size());
        // The columnar controls fill the same place, scrolling where it is too low for them.
        child<QTabBar>(designer, "tabWorkout").setCurrentIndex(2);
        const QRect columnar = box("vsvQuickReport");
        // Compared with the place measured while the grid was showing, so changing tabs must not
        // make the section jump.
        QCOMPARE(columnar.top(), section.top());
        QVERIFY(size.width() - columnar.width() < 30);
    }
};

QTEST_MAIN(tst_frmWorkout)
#include "tst_frmworkout.moc"
