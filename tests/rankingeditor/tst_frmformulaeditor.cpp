/*
 * Drives a shown frmFormulaEditor as a user would and checks what comes of it. Each test builds
 * its own editor from a starting formula, finds the child widgets by object name, clicks or types,
 * and then reads the text, the caret, the message boxes or the result. The private helpers reach
 * the text box, set a selection and click a function in the list. The validation test also reads
 * SharedFormula(), which holds the test athlete's values once the check has run.
 */
#include "model/rankings/formula/Formula.h"
#include "rankingeditor/frmFormulaEditor.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

// The formula editor: its insert buttons and function list, the check with
// the test athlete, the examples, and what OK and Cancel hand back.
class TestFrmFormulaEditor : public QObject
{
    Q_OBJECT

private:
    static QPlainTextEdit *text(frmFormulaEditor &editor)
    {
        return editor.findChild<QPlainTextEdit *>(QStringLiteral("txtFormula"));
    }
    // The first setPosition moves anchor and caret together, the second leaves the anchor behind,
    // so the caret ends at "to". textCursor() returns a copy, so the selection takes effect only
    // once it is set back.
    static void select(frmFormulaEditor &editor, int from, int to)
    {
        QTextCursor cursor = text(editor)->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        text(editor)->setTextCursor(cursor);
    }
    static void clickFunction(frmFormulaEditor &editor, const QString &caption)
    {
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lstFunctions"));
        const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // An item outside the visible part has a rectangle outside the viewport, where a click
        // would miss it. Item rectangles are in viewport coordinates, so the click goes to the
        // viewport and not to the list itself.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }

private Q_SLOTS:
    void insertsReplaceTheSelectionAtTheCaret()
    {
        frmFormulaEditor editor(QStringLiteral("Row1 + 5"));
        editor.show();
        // Characters 0 to 4 are "Row1"; the button must replace them and leave " + 5" alone.
        select(editor, 0, 4);
        DialogDriver::click(editor, "cmdRow2");
        QCOMPARE(text(editor)->toPlainText(), QStringLiteral("Row2 + 5"));
        QCOMPARE(text(editor)->textCursor().position(), 4);
        // With nothing selected now, each insert goes in at the caret, straight after the one
        // before and without a separator: "*", "Weight", "n1 Mod n2", "Exp", then the Sum
        // template.
        DialogDriver::click(editor, "cmdMultiply");
        DialogDriver::click(editor, "cmdWeight");
        clickFunction(editor, QStringLiteral("Mod"));
        clickFunction(editor, QStringLiteral("Exp"));
        clickFunction(editor, QStringLiteral("Sum"));
        QCOMPARE(text(editor)->toPlainText(),
                 QStringLiteral("Row2*Weightn1 Mod n2ExpSum(n1,n2,n3...nx) + 5"));
        // The clicks must not leave the focus on a button or the list, or typing could not go on
        // in the formula.
        QCOMPARE(editor.focusWidget(), text(editor));
    }

    void validationUsesTheTestAthlete_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // A caret of -1 means the row does not check the caret.
        QTest::addColumn<int>("caret");
        QTest::newRow("good") << "Row1 + Weight * Height - Age"
                              << "information"
                              << "Formula OK" << -1;
        // Row1 is 10 for the test athlete, so the divisor is 10 - 10 = 0.
        QTest::newRow("division by zero passes") << "Row3 / (Row1 - 10)"
                                                 << "information"
                                                 << "Formula OK" << -1;
        // "Row1 + " is seven characters long, so Foo starts at caret position 7, which the message
        // counts from one as 8.
        QTest::newRow("unknown name")
            << "Row1 + Foo"
            << "error"
            << "Bad formula\r\n\r\nUnknown name \"Foo\" at position 8 of the formula.\r\n"
            << 7;
    }
    void validationUsesTheTestAthlete()
    {
        QFETCH(QString, formula);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, caret);
        FakePrompter prompter;
        frmFormulaEditor editor(formula);
        editor.show();
        DialogDriver::click(editor, "cmdValidate");
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().kind, kind);
        QCOMPARE(prompter.shown().first().text, message);
        if (caret >= 0)
            QCOMPARE(text(editor)->textCursor().position(), caret);
        QCOMPARE(text(editor)->toPlainText(), formula);
        QVERIFY(editor.isVisible());
        QCOMPARE(SharedFormula().Weight(), 185.f);
        QCOMPARE(SharedFormula().Height(), 71.f);
        QCOMPARE(SharedFormula().Age(), 16.75f);
        // Row n holds ten times n, from 10 for Row1 to 100 for Row10.
        for (int row = 1; row <= 10; ++row)
            QCOMPARE(SharedFormula().Rows(row), float(10 * row));
    }

    void examplesShowAndHide()
    {
        frmFormulaEditor editor(QStringLiteral("Avg(Row1,Row2)"));
        editor.show();
        WindowGrabs::save(editor, QStringLiteral("collapsed"));
        const int collapsed = editor.height();
        auto *grid = editor.findChild<QTableWidget *>(QStringLiteral("flxExamples"));
        QVERIFY(!grid->isVisible());
        DialogDriver::click(editor, "cmdExamples");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rowCount(), 7);
        QCOMPARE(grid->item(5, 0)->text(),
                 QStringLiteral("Lookup(Row1,0,0,1,1,250,2,300,3,320,4,340,5)"));
        // Lets the pending layout and resize events run before the new height is read.
        QCoreApplication::processEvents();
        QVERIFY(editor.height() > collapsed);
        QCOMPARE(editor.findChild<QPushButton *>(QStringLiteral("cmdExamples"))->text(),
                 QStringLiteral("<< Hide Formula Examples"));
        WindowGrabs::save(editor, QStringLiteral("examples"));
        DialogDriver::click(editor, "cmdExamples");
        QVERIFY(!grid->isVisible());
        QCOMPARE(editor.findChild<QPushButton *>(QStringLiteral("cmdExamples"))->text(),
                 QStringLiteral("Show Formula Examples >>"));
    }

    void okAndCancelHandBackTheText()
    {
        frmFormulaEditor ok(QStringLiteral("Row1"));
        ok.show();
        text(ok)->clear();
        DialogDriver::click(ok, "cmdOK");
        // An accepted empty formula and a cancelled one both give an empty string, so a caller has
        // to ask CancelClicked() to tell them apart.
        QCOMPARE(ok.Formula(), QString());
        QVERIFY(!ok.CancelClicked());
        QVERIFY(!ok.isVisible());

        frmFormulaEditor cancelled(QStringLiteral("Row1"));
        cancelled.show();
        text(cancelled)->setPlainText(QStringLiteral("Row2"));
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        // Neither the starting "Row1" nor the typed "Row2" comes back after Escape.
        QCOMPARE(cancelled.Formula(), QString());
        QVERIFY(cancelled.CancelClicked());
        QVERIFY(!cancelled.isVisible());
    }
};

QTEST_MAIN(TestFrmFormulaEditor)
#include "tst_frmformulaeditor.moc"
