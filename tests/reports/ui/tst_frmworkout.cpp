#include "model/reports/ReportsFixture.h"

#include "model/reports/GridLooks.h"
#include "model/reports/ui/frmRenamePage.h"
#include "model/reports/ui/frmReorderPages.h"
#include "platform/PrintDocument.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ui/frmCardPreview.h"
#include "reports/ui/frmWorkout.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

// The designer window on a stored template: typing into a rich-text and a
// grid section, the settings boxes, the section commands through their
// dialogs, the preview, and Apply, OK and the close question.
class tst_frmWorkout : public QObject
{
    Q_OBJECT

private:
    template <typename T> static T &child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return *found;
    }

    static QString storedText(const PageClass &page, const char *column)
    {
        Recordset row = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT * FROM Pages WHERE PageID = ?"), {page.ID});
        return row.value(QLatin1StringView(column)).toString();
    }

private Q_SLOTS:
    void typedSectionsAreAppliedAndPreviewed()
    {
        ReportsFixture f;
        FakePrompter prompter;
        frmWorkout designer(*f.sport, f.weekly);
        designer.resize(1200, 850);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QTRY_VERIFY(designer.previewWindow());
        QCOMPARE(designer.windowTitle(), QStringLiteral("Edit Report Template"));
        auto &tabs = child<QTabBar>(designer, "tabWorkout");
        QVERIFY(tabs.isTabVisible(2) && !tabs.isTabVisible(3));
        QVERIFY(designer.previewWindow() && designer.previewWindow()->isVisible());
        QCOMPARE(designer.previewWindow()->vspCardPreview().zoom(), 30);

        // Slot 1 is the grid section: type into a cell through the value box.
        GridEditor *grid = designer.grid(1);
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->contents().cell(0, 3).text, QStringLiteral("C"));
        grid->setCurrentIndex(grid->model()->index(1, 2)); // C2
        QCOMPARE(child<QLabel>(designer, "lblCellAddress").text(), QStringLiteral("C2"));
        auto &value = child<QLineEdit>(designer, "txtCellValue");
        value.setFocus();
        QTest::keyClicks(&value, QStringLiteral("=A1*2"));
        QCOMPARE(grid->contents().cell(2, 3).text, QStringLiteral("=A1*2"));
        WindowGrabs::save(designer, QStringLiteral("grid"));

        // Slot 2 is the rich-text section.
        tabs.setCurrentIndex(1);
        RichTextBox *text = designer.richTextBox(2);
        QVERIFY(text && text->isVisible());
        QVERIFY(!grid->isVisible());
        text->setFocus();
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

        child<QPushButton>(designer, "cmdSave").click();
        QVERIFY(designer.design().ApplySucceeded);
        QVERIFY(!designer.design().DataChanged);
        // Filed in the fixture's order: the rich-text page first, then the grid.
        const PageClass &textPage = *f.weekly->Pages().Item(1);
        const PageClass &gridPage = *f.weekly->Pages().Item(2);
        QVERIFY(storedText(textPage, "PageSheetContents").contains(QStringLiteral("Done")));
        const GridContents stored =
            ReadGridContents(storedText(gridPage, "PageGridContents")).contents;
        QCOMPARE(stored.cell(2, 3).text, QStringLiteral("=A1*2"));
        // Stored without the designer's headings.
        QCOMPARE(stored.rowHeight(0), 0);
        QCOMPARE(stored.columnWidth(0), 0);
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
        child<QLineEdit>(designer, "txtMarginLeft").setFocus();
        QCOMPARE(designer.design().slot(2).ColumnsPerSheet, qint16(2));
        child<QPushButton>(designer, "cmdAutoSize").click();
        QCOMPARE(designer.design().slot(2).PageWidth, 3.75f);
        QCOMPARE(child<QComboBox>(designer, "cboPageSize").currentText(),
                 QStringLiteral("Custom 3.75 x 10"));
        QCOMPARE(designer.previewWindow()->vspCardPreview().pages().size(), 1);

        // Landscape is the whole template's.
        child<QRadioButton>(designer, "optLandscape").click();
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

        designer.newSection();
        QVERIFY(tabs.isTabVisible(3));
        QCOMPARE(tabs.tabText(3), QStringLiteral("New Section 4"));
        QCOMPARE(tabs.currentIndex(), 3);

        DialogDriver::whenShown<frmRenamePage>([](frmRenamePage &dialog) {
            DialogDriver::type(dialog, "txtPageName", QStringLiteral("Maxes"));
            DialogDriver::click(dialog, "cmdOK");
        });
        designer.renameSection();
        QCOMPARE(tabs.tabText(3), QStringLiteral("Maxes"));

        // Move "Maxes" to the top.
        DialogDriver::whenShown<frmReorderPages>([](frmReorderPages &dialog) {
            auto *list = dialog.findChild<QListWidget *>();
            list->setCurrentRow(3);
            for (int k = 0; k < 3; ++k)
                DialogDriver::click(dialog, "cmdMoveUp");
            DialogDriver::click(dialog, "cmdOK");
        });
        designer.reorderSections();
        QCOMPARE(tabs.tabText(0), QStringLiteral("Maxes"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("Section 1"));

        prompter.scriptAnswer(Prompter::Yes);
        tabs.setCurrentIndex(1);
        designer.deleteSection();
        QVERIFY(!tabs.isTabVisible(1));
        QVERIFY(tabs.currentIndex() != 1);

        // OK applies and closes.
        child<QPushButton>(designer, "cmdOK").click();
        QVERIFY(!designer.isVisible());
        QVERIFY(designer.RefreshRequested());
        QStringList names;
        const std::unique_ptr<Pages> pages = f.weekly->PagesInOrder();
        for (const PageClass &page : *pages)
            names.append(page.Description);
        QCOMPARE(names, (QStringList{QStringLiteral("Maxes"), QStringLiteral("Section 2"),
                                     QStringLiteral("Section 3")}));
    }

    void closingAsksAboutChanges_data()
    {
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
        frmWorkout designer(*f.sport, nullptr);
        designer.show();
        QCOMPARE(designer.windowTitle(), QStringLiteral("New Report Template"));
        auto &name = child<QLineEdit>(designer, "txtWorkoutName");
        name.selectAll();
        QTest::keyClicks(&name, QStringLiteral("Coach's Maxes"));
        prompter.scriptAnswer(Prompter::Button(answer));
        child<QPushButton>(designer, "cmdCancel").click();
        QCOMPARE(designer.isVisible(), !closed);
        QCOMPARE(prompter.shown().at(0).text,
                 QStringLiteral("The changes you made have not been saved.\r\n\r\nDo you want to "
                                "save them now?"));
        const WorkoutClass *added = f.sport->Workouts().Find(QStringLiteral("Coach's Maxes"));
        QCOMPARE(added != nullptr, stored);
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
        grid->changeContents([](GridContents &g) {
            GridCell cell;
            cell.text = QStringLiteral("=A1+B$2");
            g.setCell(1, 1, cell);
        });
        grid->setFocus();
        grid->selectRange({1, 1, 1, 1});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        grid->selectRange({2, 1, 2, 1});
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->contents().cell(2, 1).text, QStringLiteral("=a2+b$2"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("=A1+B$2"));
        // A paste that would reach above row 1 is refused.
        grid->selectRange({1, 2, 1, 2});
        grid->changeContents([](GridContents &g) {
            GridCell cell;
            cell.text = QStringLiteral("=A1");
            g.setCell(2, 2, cell);
        });
        grid->selectRange({2, 2, 2, 2});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        grid->selectRange({1, 2, 1, 2});
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Cell Reference Error"));
        QCOMPARE(grid->contents().cell(1, 2).text, QString());
    }
};

QTEST_MAIN(tst_frmWorkout)
#include "tst_frmworkout.moc"
