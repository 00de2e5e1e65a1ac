/*
 * Drives frmPrintingOptions through its widgets and checks how stored settings are shown,
 * converted, refused and handed back. Options fills the dialog's public fields with a known set, a
 * test may overwrite some of them, and run() then shows the dialog, since the widgets are checked
 * only while it is open. OK writes the fields back unless a value is refused, and Cancel leaves
 * them as they were, so the tests compare the same fields after run() has returned.
 */
#include "model/reports/ui/frmPrintingOptions.h"

#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Action = std::function<void(frmPrintingOptions &)>;

// A dialog for the report template "Weekly Card" on Letter paper, with two
// printers of its own, the lab printer forced.
struct Options
{
    frmPrintingOptions dialog;

    // These values are the baseline that later checks rely on: a field still at 8.5 or 2 after a
    // refused or cancelled dialog shows that nothing was written. Change one here and those
    // expectations have to follow.
    Options()
    {
        dialog.WorkoutName = QStringLiteral("Weekly Card");
        dialog.Printers = {QStringLiteral("Office"), QStringLiteral("Lab")};
        dialog.DefaultPrinter = QStringLiteral("Office");
        dialog.PrinterSelect = 1;
        dialog.PrinterName = QStringLiteral("Lab");
        dialog.SheetSize = 1;
        dialog.SheetWidth = 8.5f;
        dialog.SheetHeight = 11;
        dialog.PagesPerSheet = 4;
        dialog.ColumnsPerSheet = 2;
        dialog.RowsPerSheet = 2;
        dialog.DrawBorders = -1;
        dialog.MarginTop = 0.5f;
        dialog.MarginBottom = 0.75f;
        dialog.MarginLeft = 0.25f;
        dialog.MarginRight = 1;
        dialog.PageWidth = 7.5f;
        dialog.PageHeight = 10;
    }

    // Shows the dialog, acts, and closes whatever the action left open.
    void run(const Action &act)
    {
        // The action has to be queued before exec(), which does not return until the dialog
        // closes. The inner timer runs after the action, so a test whose OK was refused still
        // ends.
        QTimer::singleShot(0, &dialog, [this, act] {
            act(dialog);
            QTimer::singleShot(0, &dialog, [this] {
                if (dialog.isVisible())
                    dialog.done(-1);
            });
        });
        dialog.exec();
    }
};

template <typename W> W *child(QWidget &w, const char *name)
{
    // Gives null when no child has both this type and this object name; the callers use the result
    // without a check.
    return w.findChild<W *>(QLatin1String(name));
}

QString text(QWidget &w, const char *box)
{
    return child<QLineEdit>(w, box)->text();
}

void choosePaper(frmPrintingOptions &d, int code)
{
    auto *papers = child<QComboBox>(d, "cboPaperSize");
    // Papers are found by the code kept as item data, not by their row. A code that is not in the
    // list gives -1, which would leave the combo box without a selection.
    papers->setCurrentIndex(papers->findData(code));
}

} // namespace

// Lets an action be stored in a QVariant, as the data columns need. It has to stand at global
// scope and before the first use of addColumn with this type.
Q_DECLARE_METATYPE(Action)

class tst_frmPrintingOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheStoredSettings()
    {
        Options o;
        o.run([](frmPrintingOptions &d) {
            WindowGrabs::save(d, QStringLiteral("options"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Printing Options for Weekly Card Report"));
            QVERIFY(child<QRadioButton>(d, "optSelectPrinter")->isChecked());
            QCOMPARE(child<QLabel>(d, "lblDefaultPrinter")->text(), QStringLiteral("Office"));
            // The printer shown comes from PrinterName, not from DefaultPrinter, which is "Office"
            // here.
            QCOMPARE(child<QComboBox>(d, "cboPrinters")->currentText(), QStringLiteral("Lab"));
            QVERIFY(child<QComboBox>(d, "cboPrinters")->isEnabled());
            QCOMPARE(child<QComboBox>(d, "cboPaperSize")->count(), 42);
            QCOMPARE(child<QComboBox>(d, "cboPaperSize")->currentText(),
                     QStringLiteral("Letter, 8½ x 11 in."));
            // This text comes from PageWidth and PageHeight, not from the 8.5 by 11 sheet, and
            // whole numbers appear without a decimal part.
            QCOMPARE(text(d, "txtPageSize"), QStringLiteral("7.5 x 10"));
            QCOMPARE(child<QComboBox>(d, "cboPagesPerSheet")->currentText(), QStringLiteral("4"));
            QVERIFY(child<QCheckBox>(d, "chkCardBorders")->isChecked());
            QCOMPARE((QStringList{text(d, "txtMarginTop"), text(d, "txtMarginBottom"),
                                  text(d, "txtMarginLeft"), text(d, "txtMarginRight")}),
                     (QStringList{"0.5", "0.75", "0.25", "1"}));
        });
    }

    // What OK hands back for a paper chosen on loading (by the stored code)
    // or by the user afterwards.
    void okHandsBackThePaperInInches_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<float>("storedWidth");
        QTest::addColumn<float>("storedHeight");
        QTest::addColumn<Action>("act");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");

        const Action none = [](frmPrintingOptions &) {};
        // The stored 1 by 1 size must be ignored, since a standard code brings its own dimensions.
        // They are shown in millimetres but handed back in inches: 210 / 25.4 is about 8.27 and
        // 297 / 25.4 about 11.69.
        QTest::newRow("A4 in millimetres")
            << 9 << 1.0f << 1.0f << none << "mm" << false << 9 << 210 / 25.4 << 297 / 25.4;
        // Only the width is typed, so the 3.25 handed back shows that the stored height was loaded
        // into its box and read from there again.
        QTest::newRow("custom as typed")
            << 256 << 5.0f << 3.25f
            << Action([](frmPrintingOptions &d) { DialogDriver::type(d, "txtSheetWidth", "6.5"); })
            << "inches" << true << 256 << 6.5 << 3.25;
        // A code the list does not know falls back to code 1, and the size follows it to 8.5 by 11
        // instead of staying at the stored 1 by 1.
        QTest::newRow("unknown code gives Letter")
            << 77 << 1.0f << 1.0f << none << "inches" << false << 1 << 8.5 << 11.0;
        // Switching from A4 to custom changes the unit to inches but does not convert the boxes,
        // so 210 and 297 come back as inches.
        QTest::newRow("custom after a standard paper keeps its numbers")
            << 9 << 1.0f << 1.0f << Action([](frmPrintingOptions &d) { choosePaper(d, 256); })
            << "inches" << true << 256 << 210.0 << 297.0;
        QTest::newRow("C size sheet")
            << 24 << 1.0f << 1.0f << none << "inches" << false << 24 << 17.0 << 22.0;
    }
    void okHandsBackThePaperInInches()
    {
        QFETCH(int, stored);
        QFETCH(float, storedWidth);
        QFETCH(float, storedHeight);
        QFETCH(Action, act);
        Options o;
        o.dialog.SheetSize = qint16(stored);
        o.dialog.SheetWidth = storedWidth;
        o.dialog.SheetHeight = storedHeight;
        QString unit;
        bool editable = false;
        o.run([&](frmPrintingOptions &d) {
            act(d);
            // The unit and the enabled state are taken after the action, which may change the
            // paper, and before OK ends the dialog.
            unit = child<QLabel>(d, "lblInches")->text();
            editable = child<QLineEdit>(d, "txtSheetWidth")->isEnabled();
            DialogDriver::click(d, "cmdOK");
        });
        QTEST(unit, "unit");
        QTEST(editable, "editable");
        QVERIFY(!o.dialog.CancelClicked);
        QTEST(int(o.dialog.SheetSize), "code");
        QFETCH(double, width);
        QFETCH(double, height);
        // The expected value is computed as a double and narrowed here, so that both sides are
        // floats; 210 / 25.4 has no exact float value.
        QCOMPARE(o.dialog.SheetWidth, float(width));
        QCOMPARE(o.dialog.SheetHeight, float(height));
    }

    void okHandsBackTheLayout_data()
    {
        QTest::addColumn<QString>("across");
        QTest::addColumn<int>("columns");

        QTest::newRow("whole") << "3" << 3;
        // Halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Ordinary rounding up
        // would give 3 for the first.
        QTest::newRow("half rounds down to even") << "2.5" << 2;
        QTest::newRow("half rounds up to even") << "3.5" << 4;
        // Text that is no number becomes 1 and is accepted, unlike a number that rounds to 0,
        // which is refused.
        QTest::newRow("text gives 1") << "abc" << 1;
    }
    void okHandsBackTheLayout()
    {
        QFETCH(QString, across);
        Options o;
        o.run([&](frmPrintingOptions &d) {
            child<QRadioButton>(d, "optDefaultPrinter")->setChecked(true);
            child<QRadioButton>(d, "optLandscape")->setChecked(true);
            // Selects by row: the sixth entry stands for 10 cards, as the PagesPerSheet check
            // below expects. The columns and rows are typed afterwards and need not multiply to
            // that count.
            child<QComboBox>(d, "cboPagesPerSheet")->setCurrentIndex(5);
            DialogDriver::type(d, "txtColumnsPerSheet", across);
            DialogDriver::type(d, "txtRowsPerSheet", "5");
            child<QCheckBox>(d, "chkCardBorders")->setChecked(false);
            DialogDriver::type(d, "txtMarginTop", "x");
            DialogDriver::type(d, "txtMarginRight", "0.3");
            DialogDriver::click(d, "cmdOK");
        });
        const frmPrintingOptions &d = o.dialog;
        QTEST(int(d.ColumnsPerSheet), "columns");
        QCOMPARE(d.PrinterSelect, qint16(0));
        QCOMPARE(d.PrinterName, QStringLiteral("Lab")); // the disabled list's entry
        QCOMPARE(d.SheetOrientation, qint16(1));
        QCOMPARE(d.PagesPerSheet, qint16(10));
        QCOMPARE(d.RowsPerSheet, qint16(5));
        QCOMPARE(d.DrawBorders, qint16(0));
        // An unreadable margin becomes 0 instead of keeping the stored 0.5, while the untouched
        // bottom margin comes back as 0.75.
        QCOMPARE(d.MarginTop, 0.0f);
        QCOMPARE(d.MarginRight, 0.3f);
        QCOMPARE(d.MarginBottom, 0.75f);
    }

    void okRefusesSizesAndCountsBelowOne_data()
    {
        QTest::addColumn<Action>("act");
        QTest::addColumn<QString>("message");

        const QString custom =
            QStringLiteral("The custom paper's width and height must be greater than 0.");
        const QString cards =
            QStringLiteral("Cards across and cards down must be whole numbers from 1 to 32767.");
        // Custom has to be chosen first, because the size boxes are disabled for a standard paper.
        // The height keeps Letter's 11, so the width alone causes the refusal.
        QTest::newRow("custom width 0") << Action([](frmPrintingOptions &d) {
            choosePaper(d, 256);
            DialogDriver::type(d, "txtSheetWidth", "0");
        }) << custom;
        QTest::newRow("custom height not a number") << Action([](frmPrintingOptions &d) {
            choosePaper(d, 256);
            DialogDriver::type(d, "txtSheetHeight", "tall");
        }) << custom;
        // The check applies to the rounded number: 0.4 becomes 0, which is below 1.
        QTest::newRow("no cards across") << Action([](frmPrintingOptions &d) {
            DialogDriver::type(d, "txtColumnsPerSheet", "0.4");
        }) << cards;
        // The counts are handed back as qint16, whose largest value is 32767, so 40000 would not
        // fit.
        QTest::newRow("too many cards down") << Action([](frmPrintingOptions &d) {
            DialogDriver::type(d, "txtRowsPerSheet", "40000");
        }) << cards;
    }
    void okRefusesSizesAndCountsBelowOne()
    {
        QFETCH(Action, act);
        // Has to exist before OK is clicked, since the refusal message is read back from it.
        FakePrompter prompter;
        Options o;
        bool stayedOpen = false;
        o.run([&](frmPrintingOptions &d) {
            act(d);
            DialogDriver::click(d, "cmdOK");
            // Read straight after the click, because run() closes the refused dialog as soon as
            // the action has ended.
            stayedOpen = d.isVisible();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(prompter.shown().size(), 1);
        QTEST(prompter.shown().first().text, "message");
        // A refused OK must not write part of the input: two rows had custom paper selected, yet
        // the stored code is still 1.
        QCOMPARE(o.dialog.SheetSize, qint16(1));
        QCOMPARE(o.dialog.ColumnsPerSheet, qint16(2));
    }

    void cancelWritesNothingElse()
    {
        Options o;
        o.run([](frmPrintingOptions &d) {
            choosePaper(d, 9);
            DialogDriver::type(d, "txtColumnsPerSheet", "7");
            DialogDriver::click(d, "cmdCancel");
        });
        // The flag is the one field Cancel sets; the A4 paper and the 7 columns entered before it
        // are dropped.
        QVERIFY(o.dialog.CancelClicked);
        QCOMPARE(o.dialog.SheetSize, qint16(1));
        QCOMPARE(o.dialog.SheetWidth, 8.5f);
        QCOMPARE(o.dialog.ColumnsPerSheet, qint16(2));
    }

    void unknownPrinterAndCardCountSelectTheFirst()
    {
        Options o;
        o.dialog.PrinterName = QStringLiteral("Gone");
        // 3 is not among the counts on offer, so the box falls back to its first entry, "1", just
        // as the unknown printer falls back to "Office".
        o.dialog.PagesPerSheet = 3;
        o.run([](frmPrintingOptions &d) {
            QCOMPARE(child<QComboBox>(d, "cboPrinters")->currentText(), QStringLiteral("Office"));
            QCOMPARE(child<QComboBox>(d, "cboPagesPerSheet")->currentText(), QStringLiteral("1"));
        });
    }
};

QTEST_MAIN(tst_frmPrintingOptions)
#include "tst_frmprintingoptions.moc"
