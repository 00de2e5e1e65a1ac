/*
 * Drives the report designer's dialogs the way a user does and checks what they leave in the
 * design, in the stored card and on screen. A test registers a driver function for the dialog it
 * expects, then clicks the button that opens it; the driver fills the controls and closes the
 * dialog, and only then does the click return and the checks run. Edits land in the window's
 * design() first and reach the fixture's card with Apply(), so several tests check both places.
 * Many tests also clear DataChanged by hand to see whether the next step sets it again.
 */
#include "reports/ui/OpenDesigner.h"

#include "engine/Database.h"
#include "model/reports/TokenTag.h"
#include "platform/PrintDocument.h"
#include "platform/ui/GridEditor.h"
#include "reports/ui/QuickReportFrame.h"
#include "reports/ui/frmBorders.h"
#include "reports/ui/frmConfigureReportField.h"
#include "reports/ui/frmLogToken.h"
#include "reports/ui/frmRowColSize.h"
#include "reports/ui/frmSelectAthletes.h"
#include "reports/ui/frmSortCardsBy.h"
#include "support/DialogDriver.h"
#include "support/DisplayItems.h"
#include "support/WindowGrabs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

using Five = std::array<QString, 5>;
// Lets the five-part criteria travel through Qt Test's data tables, whose columns hold metatypes.
// The alias is needed because the comma in std::array<QString, 5> would split the macro's
// argument, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Five)

namespace {

// Finds a control at any depth by object name and type. The reference it returns is never null, as
// a missing control ends the whole run with its name in the message; a renamed control thus shows
// up at once and not as a crash further on.
template <typename T> T &child(QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return *found;
}

// Chooses a list entry as a click would.
void choose(QComboBox &list, const QString &text)
{
    // An empty text that the list lacks gives index -1, which clears the selection; any other
    // missing text is a failure. QComboBox emits activated() only for a user's choice and not for
    // setCurrentIndex(), so the signal is sent by hand for the handlers connected to it. A failed
    // check leaves only this helper, not the calling test.
    const int index = list.findText(text);
    QVERIFY2(index >= 0 || text.isEmpty(), qPrintable(text));
    list.setCurrentIndex(index);
    Q_EMIT list.activated(index);
}

// The special tags as a converted file holds them.
void addTokens()
{
    // Each token's order is stored with it. The columnar test relies on the resulting list
    // position: it finds the height tag at row 11.
    for (const SpecialTagToken &token : SpecialTagTokens())
        Global().CurrentDatabase->execute(
            QStringLiteral("INSERT INTO Tokens (TokenDescription, TokenTag, TokenOrder) "
                           "VALUES (?, ?, ?)"),
            {QString::fromLatin1(token.description), QString::fromLatin1(token.tag), token.order});
}

// The entries from top to bottom, so one comparison covers text, order and count together.
QStringList texts(const QListWidget &list)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    return shown;
}

} // namespace

// The designer's dialogs driven from the designer window: sort order and
// selection of athletes, the columnar section and its field settings, cell
// borders, row heights, and the preview window.
class tst_DesignerDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortKeysAreStoredAndShown_data()
    {
        QTest::addColumn<QStringList>("rows"); // "choice|D" per row, "" for none selected
        QTest::addColumn<Five>("keys");
        QTest::addColumn<QString>("summary");
        // A key is the direction, a dash and the field name. The same field can read differently
        // in three places: the list offers "Address 1", the key holds AthleteAddress1 and the
        // summary says "Address1".
        QTest::newRow("athlete fields, both directions")
            << QStringList{"Last Name|A", "Address 1|D"}
            << Five{"A-AthleteLastName", "D-AthleteAddress1"} << "Last Name, Address1";
        // Square brackets mark a log template in a key and round ones, as in the next row, a
        // ranking template.
        QTest::newRow("log template descending")
            << QStringList{"Bench Press Log|D"} << Five{"D-[Bench Press Log]"} << "Bench Press Log";
        // The third key is stored in its own place with the second left empty, but the summary
        // ends at the first empty key and so names only the ranking.
        QTest::newRow("key after an empty row is kept")
            << QStringList{"Dash Score Ranking|A", "", "Home Phone|D"}
            << Five{"A-(Dash Score Ranking)", "", "D-AthleteHomePhone"} << "Dash Score Ranking";
        // Duplicates are not merged: both keys are stored and the summary names the field twice.
        QTest::newRow("same field twice")
            << QStringList{"Grade|A", "Grade|D"} << Five{"A-AthleteGrade", "D-AthleteGrade"}
            << "Grade, Grade";
    }
    void sortKeysAreStoredAndShown()
    {
        QFETCH(QStringList, rows);
        QFETCH(Five, keys);
        OpenDesigner open;
        auto &summary = child<QPlainTextEdit>(open.window, "txtSortBy");
        QCOMPARE(summary.toPlainText(), QStringLiteral("No sorting selected"));
        // Registered before the click that opens the dialog, since the click does not return until
        // the dialog is closed. This order holds for each dialog driven in these tests.
        DialogDriver::whenShown<frmSortCardsBy>([rows](frmSortCardsBy &d) {
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(child<QComboBox>(d, QStringLiteral("cboSortBy%1").arg(k)).currentText(),
                         QStringLiteral("none selected"));
                QVERIFY(
                    child<QRadioButton>(d, QStringLiteral("optAscending%1").arg(k)).isChecked());
            }
            // Rows beyond the test data keep "none selected", which has to come out as empty keys:
            // the expected arrays list only the leading keys and leave the rest empty.
            for (int k = 0; k < rows.size(); ++k) {
                if (rows[k].isEmpty())
                    continue;
                // "Address 1|D" gives "Address 1" for the list and "D" for the descending button.
                const QStringList parts = rows[k].split(u'|');
                choose(child<QComboBox>(d, QStringLiteral("cboSortBy%1").arg(k)), parts[0]);
                child<QRadioButton>(d, (parts[1] == u"D" ? QStringLiteral("optDescending%1")
                                                         : QStringLiteral("optAscending%1"))
                                           .arg(k))
                    .click();
            }
            // Saves the picture for one data row only; the others would write under the same name.
            if (QTest::currentDataTag() == QByteArray("log template descending"))
                WindowGrabs::save(d, QStringLiteral("sort"));
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSortCardsBy").click();
        QCOMPARE(open.window.design().Criteria.SortBy, keys);
        QTEST(summary.toPlainText(), "summary");
        QVERIFY(open.window.design().DataChanged);
        // Up to here the keys are in the window's design only; Apply() carries them over to the
        // fixture's card.
        QVERIFY(open.window.Apply());
        QCOMPARE(open.f.weekly->Criteria.SortBy, keys);

        // The dialog shows the stored keys again, and OK without changes changes nothing.
        open.window.design().DataChanged = false;
        DialogDriver::whenShown<frmSortCardsBy>([rows](frmSortCardsBy &d) {
            for (int k = 0; k < rows.size(); ++k) {
                // An empty row splits into a single empty part, so parts[1] may be read only after
                // the check that the row is not empty.
                const QStringList parts = rows[k].split(u'|');
                QCOMPARE(child<QComboBox>(d, QStringLiteral("cboSortBy%1").arg(k)).currentText(),
                         rows[k].isEmpty() ? QStringLiteral("none selected") : parts[0]);
                if (!rows[k].isEmpty())
                    QCOMPARE(child<QRadioButton>(d, QStringLiteral("optDescending%1").arg(k))
                                 .isChecked(),
                             parts[1] == u"D");
            }
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSortCardsBy").click();
        // Pressing OK on unchanged keys must not mark the design as edited.
        QVERIFY(!open.window.design().DataChanged);
        QCOMPARE(open.window.design().Criteria.SortBy, keys);
    }

    void selectionCriteriaAreStoredAndShown_data()
    {
        QTest::addColumn<QStringList>("rows"); // "connector|field|comparison|value" per row
        QTest::addColumn<Five>("criteria");
        QTest::addColumn<QString>("summary");
        // A criterion is stored as field, comparison, value and connector, separated by commas.
        // The connector in a data row is the one that leads to that row, so it ends the criterion
        // before it: "And" in the second row closes "AthleteLastName,Starts with,S,And", and the
        // last criterion ends in a bare comma.
        QTest::newRow("two criteria joined by And")
            << QStringList{"|Last Name|Starts with|S", "And|Grade|Greater than|10"}
            << Five{"AthleteLastName,Starts with,S,And", "AthleteGrade,Greater than,10,"}
            << "Last Name Starts with S And\r\nGrade Greater than 10 ";
        // The list entry "Home Phone" is stored as AthleteHomePhone and shortened to "Phone" in
        // the summary.
        QTest::newRow("short text in the summary")
            << QStringList{"|Home Phone|Equal to|555"} << Five{"AthleteHomePhone,Equal to,555,"}
            << "Phone Equal to 555 ";
        // Uses all five rows. The summary of the fifth has no blank at its end, while a last
        // criterion in an earlier row keeps one: compare "Zip Equal to 1" here with "Phone Equal
        // to 555 " above.
        QTest::newRow("templates, and a fifth criterion ending in a comma")
            << QStringList{"|Bench Press Log|Greater than|200", "Or|Dash Score Ranking|Less than|3",
                           "Or|City|Contains|a", "And|City|Contains|b", "Or|Zip|Equal to|1"}
            << Five{"[Bench Press Log],Greater than,200,Or", "(Dash Score Ranking),Less than,3,Or",
                    "AthleteCity,Contains,a,And", "AthleteCity,Contains,b,Or",
                    "AthleteZip,Equal to,1,"}
            << "Bench Press Log Greater than 200 Or\r\nDash Score Ranking Less than 3 Or\r\n"
               "City Contains a And\r\nCity Contains b Or\r\nZip Equal to 1";
        // Comparison, value and connector are all empty, yet their separators stay: three commas
        // in the stored text and three blanks after "Weight" in the summary.
        QTest::newRow("no comparison or value is stored as it is")
            << QStringList{"|Weight||"} << Five{"AthleteWeight,,,"} << "Weight   ";
    }
    void selectionCriteriaAreStoredAndShown()
    {
        QFETCH(QStringList, rows);
        QFETCH(Five, criteria);
        OpenDesigner open;
        auto &summaryBox = child<QPlainTextEdit>(open.window, "txtSelectAthletes");
        QCOMPARE(summaryBox.toPlainText(), QStringLiteral("All athletes"));
        DialogDriver::whenShown<frmSelectAthletes>([rows](frmSelectAthletes &d) {
            QCOMPARE(child<QComboBox>(d, "cboSelect0").currentText(),
                     QStringLiteral("All athletes"));
            // Only the first row is open at the start. Each connector box sits between two rows,
            // so there are four of them for five rows, and cboAndOr0 belongs between rows 0 and 1.
            for (int k = 1; k < 5; ++k) {
                QVERIFY(!child<QComboBox>(d, QStringLiteral("cboSelect%1").arg(k)).isEnabled());
                QVERIFY(!child<QComboBox>(d, QStringLiteral("cboAndOr%1").arg(k - 1)).isEnabled());
            }
            for (int k = 0; k < rows.size(); ++k) {
                const QStringList parts = rows[k].split(u'|');
                // The connector is chosen before the field, as it is what opens the row. Row 0 has
                // none before it, and its data starts with an empty part.
                if (k > 0)
                    choose(child<QComboBox>(d, QStringLiteral("cboAndOr%1").arg(k - 1)), parts[0]);
                choose(child<QComboBox>(d, QStringLiteral("cboSelect%1").arg(k)), parts[1]);
                choose(child<QComboBox>(d, QStringLiteral("cboCompare%1").arg(k)), parts[2]);
                DialogDriver::type(d, qPrintable(QStringLiteral("txtParameter%1").arg(k)),
                                   parts[3]);
            }
            // Only the data with all five rows in use is worth a picture, and it is the only one
            // to save under this name.
            if (rows.size() == 5)
                WindowGrabs::save(d, QStringLiteral("selection"));
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSelectAthletes").click();
        QCOMPARE(open.window.design().Criteria.Select, criteria);
        // The box shows the summary's CR LF line breaks as its own.
        QFETCH(QString, summary);
        QCOMPARE(summaryBox.toPlainText(),
                 summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(open.window.Apply());
        QCOMPARE(open.f.weekly->Criteria.Select, criteria);

        // Opened again on the stored criteria, the dialog shows them row by row.
        open.window.design().DataChanged = false;
        DialogDriver::whenShown<frmSelectAthletes>([rows](frmSelectAthletes &d) {
            for (int k = 0; k < rows.size(); ++k) {
                const QStringList parts = rows[k].split(u'|');
                // The stored names are turned back into list entries: AthleteHomePhone has to show
                // as "Home Phone" again, and a template in brackets by its plain name.
                QCOMPARE(child<QComboBox>(d, QStringLiteral("cboSelect%1").arg(k)).currentText(),
                         parts[1]);
                QVERIFY(child<QComboBox>(d, QStringLiteral("cboSelect%1").arg(k)).isEnabled());
                QCOMPARE(child<QLineEdit>(d, QStringLiteral("txtParameter%1").arg(k)).text(),
                         parts[3]);
            }
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSelectAthletes").click();
        // Rebuilding the criteria from the reopened dialog has to give the same strings, or this
        // OK would count as an edit.
        QVERIFY(!open.window.design().DataChanged);
    }

    void clearingAConnectorOrChoosingAllAthletesClearsTheRowsAfter()
    {
        OpenDesigner open;
        // Three linked criteria are put straight into the design, without the dialog, so that
        // clearing the first link has rows behind it to clear.
        open.window.design().Criteria.Select = {"AthleteLastName,Starts with,S,And",
                                                "AthleteGrade,Greater than,10,Or",
                                                "AthleteCity,Contains,x,", "", ""};
        DialogDriver::whenShown<frmSelectAthletes>([](frmSelectAthletes &d) {
            QCOMPARE(child<QComboBox>(d, "cboSelect2").currentText(), QStringLiteral("City"));
            // Emptying the first connector cuts the chain at row 0: rows 1 to 4 lose field, value
            // and connector and are disabled, including the ones that had a connector of their
            // own.
            choose(child<QComboBox>(d, "cboAndOr0"), QString(""));
            for (int k = 1; k < 5; ++k) {
                auto &field = child<QComboBox>(d, QStringLiteral("cboSelect%1").arg(k));
                QCOMPARE(field.currentIndex(), -1);
                QVERIFY(!field.isEnabled());
                QVERIFY(
                    child<QLineEdit>(d, QStringLiteral("txtParameter%1").arg(k)).text().isEmpty());
                QCOMPARE(
                    child<QComboBox>(d, QStringLiteral("cboAndOr%1").arg(k - 1)).currentIndex(),
                    -1);
            }
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSelectAthletes").click();
        // The remaining criterion keeps its closing comma, now with nothing behind it, which is
        // the stored form of a criterion without a connector.
        QCOMPARE(open.window.design().Criteria.Select,
                 (Five{"AthleteLastName,Starts with,S,", "", "", "", ""}));

        DialogDriver::whenShown<frmSelectAthletes>([](frmSelectAthletes &d) {
            // "All athletes" in the first row means no selection at all. It closes the comparison
            // box, and OK stores five empty strings, not a criterion with an empty field.
            choose(child<QComboBox>(d, "cboSelect0"), QStringLiteral("All athletes"));
            QVERIFY(!child<QComboBox>(d, "cboCompare0").isEnabled());
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(open.window, "cmdSelectAthletes").click();
        QCOMPARE(open.window.design().Criteria.Select, Five{});
        QCOMPARE(child<QPlainTextEdit>(open.window, "txtSelectAthletes").toPlainText(),
                 QStringLiteral("All athletes"));

        // A comma in a value would split the stored criterion: it is refused.
        DialogDriver::whenShown<frmSelectAthletes>([&open](frmSelectAthletes &d) {
            choose(child<QComboBox>(d, "cboSelect0"), QStringLiteral("City"));
            DialogDriver::type(d, "txtParameter0", QStringLiteral("Austin, TX"));
            DialogDriver::click(d, "cmdOK");
            // A refused OK shows one message and leaves the dialog open. The driver then has to
            // cancel, because the click that opened the dialog is still waiting for it to close.
            QVERIFY(d.isVisible());
            QCOMPARE(open.prompter.shown().size(), 1);
            DialogDriver::click(d, "cmdCancel");
        });
        child<QPushButton>(open.window, "cmdSelectAthletes").click();
        QCOMPARE(open.window.design().Criteria.Select, Five{});
    }

    void columnarSectionIsPutTogetherFromItsFields()
    {
        OpenDesigner open;
        addTokens();
        frmWorkout &w = open.window;
        // Index 2 is the columnar section; the two lists and the buttons used below belong to it.
        child<QTabBar>(w, "tabWorkout").setCurrentIndex(2);
        auto &available = child<QListWidget>(w, "lstAvailable");
        auto &inUse = child<QListWidget>(w, "lstInUse");
        QVERIFY(inUse.isVisible());
        // The fixture's field names a template the sport lacks: it stays, with code 0.
        QCOMPARE(texts(inUse), QStringList{"Squat Log; Tag=[[Squat]]"});
        QCOMPARE(w.quickReport()->fieldCode(0), 0);
        QCOMPARE(available.item(0)->text(), QStringLiteral("Blank column"));
        QCOMPARE(available.item(11)->text(), QStringLiteral("Height (ft & inches)"));
        QVERIFY(available.findItems(QStringLiteral("Bench Press Log"), Qt::MatchExactly).size() ==
                1);
        // Showing the section must not count as an edit, not even with a field whose template is
        // not in the sport.
        QVERIFY(w.design().DataChanged == false);

        // Takes the first entry of exactly this text. The entry has to exist, as first() may not
        // be called on an empty list.
        const auto add = [&](const QString &entry) {
            available.setCurrentItem(available.findItems(entry, Qt::MatchExactly).first());
            child<QPushButton>(w, "cmdAdd").click();
        };
        add(QStringLiteral("Bench Press Log"));
        add(QStringLiteral("Height (ft & inches)"));
        add(QStringLiteral("Dash Score Ranking"));
        add(QStringLiteral("Blank column"));
        // A blank column may be used more than once, so the second one is added and not dropped as
        // a duplicate.
        add(QStringLiteral("Blank column"));
        QCOMPARE(texts(inUse),
                 (QStringList{"Squat Log; Tag=[[Squat]]", "Bench Press Log; Tag=[[Bench Press]]",
                              "Height (ft & inches); Tag=<<Height>>",
                              "Dash Score Ranking; Tag=((Dash Score))", "Blank column",
                              "Blank column"}));
        // The code tells the kinds of field apart: log templates lie in 1001 to 2000, rankings
        // above 2000, and a special tag has its row in the available list, so the height at row 11
        // gets code 11.
        QVERIFY(w.quickReport()->fieldCode(1) > 1000 && w.quickReport()->fieldCode(1) <= 2000);
        QCOMPARE(w.quickReport()->fieldCode(2), 11);
        QVERIFY(w.quickReport()->fieldCode(3) > 2000);
        QVERIFY(w.design().DataChanged);

        // Remove the last blank column and the template-less field; move the ranking up.
        inUse.setCurrentRow(5);
        child<QPushButton>(w, "cmdRemove").click();
        QCOMPARE(inUse.currentRow(), 4);
        inUse.setCurrentRow(0);
        child<QPushButton>(w, "cmdRemove").click();
        inUse.setCurrentRow(2);
        child<QPushButton>(w, "cmdMoveUp").click();
        QCOMPARE(inUse.currentRow(), 1);
        inUse.setCurrentRow(0);
        child<QPushButton>(w, "cmdMoveUp").click(); // the first stays first
        QCOMPARE(inUse.item(0)->text(), QStringLiteral("Bench Press Log; Tag=[[Bench Press]]"));

        // The dialog opens for the selected field, which is still row 0 after the move that had no
        // effect.
        DialogDriver::whenShown<frmConfigureReportField>([](frmConfigureReportField &d) {
            QCOMPARE(child<QLabel>(d, "lblFieldName").text(),
                     QStringLiteral("Field Name: Bench Press Log"));
            // A field without a Width part opens as width 0 with the default width chosen, and one
            // without NoWrapText opens with wrapping on.
            QCOMPARE(child<QLineEdit>(d, "txtColumnWidth").text(), QStringLiteral("0"));
            QVERIFY(child<QRadioButton>(d, "optDefaultWidth").isChecked());
            QVERIFY(child<QCheckBox>(d, "chkWrapText").isChecked());
            DialogDriver::type(d, "txtColumnHeading", QStringLiteral("Bench"));
            DialogDriver::type(d, "txtColumnWidth", QStringLiteral("1.5"));
            child<QRadioButton>(d, "optInches").click();
            child<QRadioButton>(d, "optAlignCenter").click();
            // Wrapping was on, so this click turns it off and adds NoWrapText to the stored field.
            child<QCheckBox>(d, "chkWrapText").click();
            WindowGrabs::save(d, QStringLiteral("field"));
            DialogDriver::click(d, "cmdOK");
        });
        child<QPushButton>(w, "cmdConfigure").click();

        auto &centre = child<QPlainTextEdit>(w, "txtHeaderCenter");
        // The box needs the focus before keys are sent to it, as the text is typed and not set;
        // only typed keys show that the backslash is turned away.
        centre.setFocus();
        QTest::keyClicks(&centre, QStringLiteral("Weekly"));
        QTest::keyClick(&centre, Qt::Key_Return);
        QTest::keyClicks(&centre, QStringLiteral("Tot\\als")); // the separator is refused
        child<QCheckBox>(w, "chkDisplayColumnHeader").click();
        // The click has switched the column headings off, so their font cannot be set either. The
        // stored report is checked for the same switch further down.
        QVERIFY(!child<QPushButton>(w, "cmdColumnHeaderFontSettings").isEnabled());
        WindowGrabs::save(w, QStringLiteral("columnar"));

        // The preview follows the edits.
        const PrintDocument &preview = w.previewWindow()->vspCardPreview();
        QVERIFY(preview.pages().first().items.size() > 0);

        // Leaving the section and coming back keeps it; Apply stores it.
        child<QTabBar>(w, "tabWorkout").setCurrentIndex(0);
        child<QTabBar>(w, "tabWorkout").setCurrentIndex(2);
        QCOMPARE(centre.toPlainText(), QStringLiteral("Weekly\nTotals"));
        QVERIFY(w.Apply());
        // Looks in the fixture's card, not in the window's design, so it finds only what Apply()
        // has written.
        const PageClass *stored = nullptr;
        for (const PageClass &page : open.f.weekly->Pages())
            if (page.CardStyle == PageClass::Columnar)
                stored = &page;
        QVERIFY(stored);
        // The stored text is parsed again by the reader, which gives no value if it cannot make
        // sense of it; the checks below thus cover writing and reading together.
        const std::optional<QuickReportContents> read =
            ReadQuickReportContents(stored->QuickReportContents);
        QVERIFY(read);
        QCOMPARE(read->centreTitle, QStringLiteral("Weekly\nTotals"));
        QVERIFY(!read->showColumnHeadings);
        QStringList items;
        for (const ReportFieldSettings &field : read->fields)
            items << BuildReportFieldSettings(field);
        // Only settings that differ from the defaults are written. The configured field carries
        // heading, width, alignment and wrapping, the others just their name and tag, and a blank
        // column has no tag.
        QCOMPARE(items, (QStringList{"Bench Press Log; Heading=Bench; Width=1.5; HAlign=Center; "
                                     "NoWrapText; Tag=[[Bench Press]]",
                                     "Dash Score Ranking; Tag=((Dash Score))",
                                     "Height (ft & inches); Tag=<<Height>>", "Blank column"}));
    }

    // A template name holding a character that the stored definition
    // separates its parts by is refused at ">>" as the field dialog refuses it.
    void columnarFieldOfANameThatCannotBeStoredIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ranking");
        QTest::addColumn<QString>("message");
        // The message quotes the list entry and not the bare template name, so it includes the "
        // Log" or " Ranking" put behind the name.
        QTest::newRow("backslash in a log template")
            << "Bench\\Press" << false
            << "The report field \"Bench\\Press Log\" may not contain the characters `, \\ "
               "and ;.";
        QTest::newRow("back-quote in a ranking template")
            << "Dash`Score" << true
            << "The report field \"Dash`Score Ranking\" may not contain the characters `, \\ "
               "and ;.";
        QTest::newRow("semicolon in a log template")
            << "Sets;Reps" << false
            << "The report field \"Sets;Reps Log\" may not contain the characters `, \\ and ;.";
    }
    void columnarFieldOfANameThatCannotBeStoredIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, ranking);
        ReportsFixture f;
        FakePrompter prompter;
        // The template is added before the window is built. OpenDesigner creates its fixture and
        // its window together, which leaves no room for this step, so the parts are set up one by
        // one here.
        if (ranking)
            f.speed->Components().Add(name, 0);
        else
            f.strength->Skills().Add(name, 0);
        frmWorkout w(*f.sport, f.weekly);
        w.show();
        child<QTabBar>(w, "tabWorkout").setCurrentIndex(2);
        auto &available = child<QListWidget>(w, "lstAvailable");
        const QString entry =
            name + (ranking ? QStringLiteral(" Ranking") : QStringLiteral(" Log"));
        available.setCurrentItem(available.findItems(entry, Qt::MatchExactly).first());
        // Cleared just before the click, so the check below speaks of the refused field alone.
        w.design().DataChanged = false;
        child<QPushButton>(w, "cmdAdd").click();
        QCOMPARE(texts(child<QListWidget>(w, "lstInUse")), QStringList{"Squat Log; Tag=[[Squat]]"});
        QVERIFY(!w.design().DataChanged);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Invalid Entry"));
        QTEST(prompter.shown().first().text, "message");
    }

    void fieldSettingsAreRebuiltByTheDialog_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("edits"); // "box=text", or an option or check box to click
        QTest::addColumn<QString>("result");
        // With no edits, taking the text apart and putting it together again must give back the
        // same text.
        QTest::newRow("unchanged") << "Bench Press Log; Tag=[[Bench Press]]" << QStringList{}
                                   << "Bench Press Log; Tag=[[Bench Press]]";
        // The percent sign marks the unit; a width in inches is stored as a bare number, as in the
        // next row.
        QTest::newRow("percent") << "Bench Press Log; Tag=[[Bench Press]]"
                                 << QStringList{"txtColumnWidth=25", "optPercent"}
                                 << "Bench Press Log; Width=25%; Tag=[[Bench Press]]";
        // The zero before the decimal point is dropped: 0.5 is stored as .5.
        QTest::newRow("half an inch")
            << "Score" << QStringList{"txtColumnWidth=0.5", "optInches"} << "Score; Width=.5";
        // These settings are not touched by an edit, so they have to survive the way through the
        // dialog.
        QTest::newRow("justify and bottom kept")
            << "Score; HAlign=Justify; VAlign=Bottom" << QStringList{}
            << "Score; HAlign=Justify; VAlign=Bottom";
        // An edit of the alignment adds HAlign ahead of VerticalBorders and leaves that part
        // alone.
        QTest::newRow("hidden borders kept")
            << "Score; VerticalBorders" << QStringList{"optAlignRight"}
            << "Score; HAlign=Right; VerticalBorders";
        QTest::newRow("blank column at its defaults")
            << "Blank column" << QStringList{} << "Blank column";
        // The tag is taken as typed and the field name does not follow it: "First Name" stays in
        // front of the new tag.
        QTest::newRow("special tag typed by hand")
            << "First Name; Tag=<<FirstName>>" << QStringList{"txtTag=<<LastName>>"}
            << "First Name; Tag=<<LastName>>";
    }
    void fieldSettingsAreRebuiltByTheDialog()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, edits);
        ReportsFixture f;
        FakePrompter prompter;
        frmConfigureReportField dialog(*f.sport);
        dialog.FieldConfig = item;
        DialogDriver::whenShown<frmConfigureReportField>([edits](frmConfigureReportField &d) {
            for (const QString &edit : edits) {
                // "txtColumnWidth=25" splits in two and is typed into the box; "optPercent" stays
                // whole and is clicked. A text with an equals sign of its own would split into
                // three and be taken for a button name.
                const QStringList parts = edit.split(u'=');
                if (parts.size() == 2)
                    DialogDriver::type(d, qPrintable(parts[0]), parts[1]);
                else
                    child<QAbstractButton>(d, edit).click();
            }
            DialogDriver::click(d, "cmdOK");
        });
        dialog.exec();
        QVERIFY(!dialog.CancelClicked);
        QTEST(dialog.FieldConfig, "result");
        // The accepted edits must go through without a message.
        QCOMPARE(prompter.shown().size(), 0);
    }

    // "Edit Tag..." opens the log tag builder on the field's tag and puts the
    // built tag back in the box.
    void fieldDialogEditsItsTagInTheBuilder()
    {
        ReportsFixture f;
        FakePrompter prompter;
        frmConfigureReportField dialog(*f.sport);
        dialog.FieldConfig = QStringLiteral("Bench Press Log; Tag=[[Bench Press]]");
        // A code from the range of the log templates, matching the kind of field set above.
        dialog.FieldItem = 1001;
        DialogDriver::whenShown<frmConfigureReportField>([](frmConfigureReportField &d) {
            // Registered inside the outer driver, because the builder opens from the dialog that
            // this driver is working on. The click on the tag button returns once the builder is
            // closed, so the tag box can be read right after it.
            DialogDriver::whenShown<frmLogToken>([](frmLogToken &builder) {
                child<QComboBox>(builder, "cboComponentTypes")
                    .setCurrentText(QStringLiteral("Best"));
                DialogDriver::click(builder, "cmdOK");
            });
            DialogDriver::click(d, "cmdTagSettings");
            // Choosing "Best" adds ",!B" behind the template name, within the brackets.
            QCOMPARE(child<QLineEdit>(d, "txtTag").text(), QStringLiteral("[[Bench Press,!B]]"));
            DialogDriver::click(d, "cmdOK");
        });
        dialog.exec();
        QVERIFY(!dialog.CancelClicked);
        QVERIFY2(dialog.FieldConfig.contains(QStringLiteral("Tag=[[Bench Press,!B]]")),
                 qPrintable(dialog.FieldConfig));
    }

    void fieldDialogRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // An empty box is not read as the default width, although 0 is what a field without a
        // width shows.
        QTest::newRow("empty width") << "txtColumnWidth"
                                     << ""
                                     << "Invalid column width.";
        QTest::newRow("width not a number") << "txtColumnWidth"
                                            << "wide"
                                            << "Invalid column width.";
        // The semicolon separates the parts of a stored field, so "Max; kg" would be read back as
        // a heading and a further part.
        QTest::newRow("semicolon in the heading")
            << "txtColumnHeading"
            << "Max; kg"
            << "The column heading \"Max; kg\" may not contain the characters `, \\, ; and =.";
    }
    void fieldDialogRefusesWhatCannotBeStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        ReportsFixture f;
        FakePrompter prompter;
        frmConfigureReportField dialog(*f.sport);
        dialog.FieldConfig = QStringLiteral("Score; Width=2");
        DialogDriver::whenShown<frmConfigureReportField>([&](frmConfigureReportField &d) {
            // The expected message is not fetched at the top: QTEST reads its column by name when
            // it compares.
            DialogDriver::type(d, qPrintable(box), text);
            DialogDriver::click(d, "cmdOK");
            QVERIFY(d.isVisible());
            DialogDriver::click(d, "cmdCancel");
        });
        dialog.exec();
        QVERIFY(dialog.CancelClicked);
        // Cancel leaves the text as it was passed in, even with a changed box in the dialog.
        QCOMPARE(dialog.FieldConfig, QStringLiteral("Score; Width=2"));
        QCOMPARE(prompter.shown().size(), 1);
        QTEST(prompter.shown().first().text, "message");
    }

    void bordersDialogTogglesEdges_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("vertical");
        // The numbers are line styles: 0 none, 1 thin, 2 thick, 3 dashed. A click on an edge
        // without a line gives it the style in hand.
        QTest::newRow("thick on, then off")
            << 0 << "cmdThickStyle" << QStringList{"cmdTop"} << 2 << 0;
        QTest::newRow("thick twice")
            << 0 << "cmdThickStyle" << QStringList{"cmdTop", "cmdTop"} << 0 << 0;
        // The first click on an edge that has a line removes it whatever the style in hand, so
        // thin becomes 0 and not dashed. It takes the second click of the next row to bring it to
        // 3.
        QTest::newRow("a set edge is cleared, not restyled")
            << 1 << "cmdDashedStyle" << QStringList{"cmdTop"} << 0 << 0;
        QTest::newRow("then restyled")
            << 1 << "cmdDashedStyle" << QStringList{"cmdTop", "cmdTop"} << 3 << 0;
        // The outline covers the top edge as well, and with no line as the style in hand it takes
        // a thick one to 0.
        QTest::newRow("outline with none clears the frame")
            << 2 << "cmdNoneStyle" << QStringList{"cmdOutside"} << 0 << 0;
        // The inside button sets the vertical line to thin and leaves the top edge alone.
        QTest::newRow("inside on a single cell")
            << 0 << "cmdThinStyle" << QStringList{"cmdInside"} << 0 << 1;
        // The preset clears the vertical line just set and also the top edge that was dashed from
        // the start.
        QTest::newRow("none preset")
            << 3 << "cmdThinStyle" << QStringList{"cmdVertical", "cmdNone"} << 0 << 0;
    }
    void bordersDialogTogglesEdges()
    {
        QFETCH(int, start);
        QFETCH(QString, style);
        QFETCH(QStringList, clicks);
        frmBorders dialog;
        dialog.TopBorder = start;
        DialogDriver::whenShown<frmBorders>([&](frmBorders &d) {
            // Thin is the style in hand when the dialog opens, so a click on an edge without
            // choosing a style first would draw thin lines.
            QVERIFY(child<QToolButton>(d, "cmdThinStyle").isChecked());
            child<QToolButton>(d, style).click();
            for (const QString &click : clicks)
                child<QAbstractButton>(d, click).click();
            DialogDriver::click(d, "cmdOK");
        });
        dialog.exec();
        QVERIFY(!dialog.Cancelled);
        QTEST(dialog.TopBorder, "top");
        QTEST(dialog.VerticalBorder, "vertical");
    }

    void bordersAreSetOnTheGridSelection()
    {
        OpenDesigner open;
        GridEditor *grid = open.window.grid(1);
        // The view's model counts from 0 and the grid contents from 1, so index (1, 1) is the same
        // cell as cell(2, 2) below.
        grid->setCurrentIndex(grid->model()->index(1, 1)); // B2, no borders
        grid->selectRange({2, 2, 3, 4});                   // B2:D3
        DialogDriver::whenShown<frmBorders>([](frmBorders &d) {
            // The block spans two rows and three columns, so the dialog is told that both inside
            // lines have a place.
            QVERIFY(d.MultiRows && d.MultiColumns);
            QCOMPARE(d.TopBorder, 0);
            child<QToolButton>(d, "cmdThickStyle").click();
            DialogDriver::click(d, "cmdOutside");
            child<QToolButton>(d, "cmdDashedStyle").click();
            child<QToolButton>(d, "cmdVertical").click();
            WindowGrabs::save(d, QStringLiteral("borders"));
            DialogDriver::click(d, "cmdOK");
        });
        child<QToolButton>(open.window, "cmdBorders").click();
        const GridContents &g = grid->contents();
        // Edges: 0 left, 1 right, 2 top, 3 bottom, 4 inside vertical, 5 inside horizontal.
        QCOMPARE(g.cell(2, 2).borders[2], qint8(2));
        QCOMPARE(g.cell(2, 2).borders[0], qint8(2));
        QCOMPARE(g.cell(3, 4).borders[1], qint8(2));
        QCOMPARE(g.cell(3, 4).borders[3], qint8(2));
        QCOMPARE(g.cell(3, 3).borders[2], qint8(0)); // no top edge inside the block
        // The inside line belongs to the cell on its left: columns 2 and 3 of the block carry it,
        // and it is dashed as chosen after the outline.
        QCOMPARE(g.cell(2, 2).borders[4], qint8(3));
        QCOMPARE(g.cell(2, 3).borders[4], qint8(3));
        QCOMPARE(g.cell(2, 4).borders[4], qint8(0)); // the last column has none
        // The horizontal inside button was not clicked, so choosing the vertical one must not set
        // this edge.
        QCOMPARE(g.cell(2, 2).borders[5], qint8(0));
        QVERIFY(open.window.design().DataChanged);
        // The editor shows the inside line between B3 and C3, over the next cell
        // (B2, the current cell, has a focus frame of its own).
        const QImage shown = grid->viewport()->grab().toImage();
        // Counted from 0, column 2 is C, so this is the boundary between B and C, and row 2 is the
        // third row. The scan takes one pixel to either side of the boundary and leaves out two at
        // the top and bottom, clear of the horizontal lines. A dashed line has gaps, so more than
        // five dark pixels are enough.
        const int x = grid->columnViewportPosition(2);
        int dark = 0;
        for (int y = grid->rowViewportPosition(2) + 2; y < grid->rowViewportPosition(3) - 2; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                dark += shown.pixelColor(x + dx, y).lightness() < 100 ? 1 : 0;
        QVERIFY(dark > 5);

        // Cancel changes nothing.
        open.window.design().DataChanged = false;
        DialogDriver::whenShown<frmBorders>([](frmBorders &d) {
            // The preset would clear the block's lines if the dialog were accepted, so the thick
            // edge found afterwards shows that nothing was written.
            DialogDriver::click(d, "cmdNone");
            DialogDriver::click(d, "cmdCancel");
        });
        child<QToolButton>(open.window, "cmdBorders").click();
        QCOMPARE(grid->contents().cell(2, 2).borders[2], qint8(2));
        QVERIFY(!open.window.design().DataChanged);
    }

    void sizeDialogReadsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("size");
        // OK on an empty box counts as a cancel and gives no message, unlike text that is not a
        // number.
        QTest::newRow("empty box cancels") << "" << true << 0;
        QTest::newRow("blanks around") << " 25 " << false << 25;
        // A half goes to the nearest even number: 12.5 becomes 12 and 13.5 becomes 14.
        QTest::newRow("half down to even") << "12.5" << false << 12;
        QTest::newRow("half up to even") << "13.5" << false << 14;
        // The dialog itself accepts a negative number and hands it on to its caller.
        QTest::newRow("negative") << "-5" << false << -5;
        QTest::newRow("exponent") << "1e2" << false << 100;
    }
    void sizeDialogReadsAWholeNumber()
    {
        QFETCH(QString, text);
        FakePrompter prompter;
        frmRowColSize dialog;
        dialog.setWindowTitle(QStringLiteral("Row Height"));
        dialog.setStartingText(QStringLiteral("20"));
        DialogDriver::whenShown<frmRowColSize>([text](frmRowColSize &d) {
            // The label takes its text from the window title, so the title set before the dialog
            // is shown names the setting in both places.
            QCOMPARE(child<QLabel>(d, "lblHeightWidth").text(), QStringLiteral("Row Height"));
            DialogDriver::type(d, "txtHeightWidth", text);
            DialogDriver::click(d, "cmdOK");
        });
        dialog.exec();
        QTEST(dialog.Cancelled, "cancelled");
        // Converted to int because QTEST compares only values of the same type as the data column.
        QTEST(int(dialog.HeightWidth), "size");
        QCOMPARE(prompter.shown().size(), 0);
    }

    void rowHeightIsSetOnTheSelectedRows()
    {
        OpenDesigner open;
        GridEditor *grid = open.window.grid(1);
        // Row 3 gets a height of its own: with 18, 20 and 20 there is no common value that the
        // dialog could start from.
        grid->changeContents([](GridContents &g) {
            g.rowHeights[3] = 18;
            g.rowHeights[4] = 20;
            g.rowHeights[5] = 20;
        });
        // The range is top row, left column, bottom row, right column: rows 3 to 5 over columns 1
        // to 10.
        grid->selectRange({3, 1, 5, 10});
        QAction *rowHeight = nullptr;
        for (QAction *action : child<QMenu>(open.window, "mnuSelection").actions())
            if (action->text() == u"Row Height...")
                rowHeight = action;
        // The action is looked up by its menu text, so a changed text ends the test here and not
        // in a call through a null pointer.
        QVERIFY(rowHeight);
        DialogDriver::whenShown<frmRowColSize>([&open](frmRowColSize &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Row Height"));
            auto &box = child<QLineEdit>(d, "txtHeightWidth");
            QVERIFY(box.text().isEmpty()); // the rows differ
            DialogDriver::type(d, "txtHeightWidth", QStringLiteral("tall"));
            DialogDriver::click(d, "cmdOK");
            QVERIFY(d.isVisible());
            QCOMPARE(open.prompter.shown().size(), 1);
            QCOMPARE(open.prompter.shown().first().text, QStringLiteral("Invalid setting."));
            // The refused text stays in the box for the user to correct.
            QCOMPARE(box.text(), QStringLiteral("tall"));
            DialogDriver::type(d, "txtHeightWidth", QStringLiteral("40000"));
            DialogDriver::click(d, "cmdOK"); // beyond a row height: refused too
            QVERIFY(d.isVisible());
            WindowGrabs::save(d, QStringLiteral("rowheight"));
            DialogDriver::type(d, "txtHeightWidth", QStringLiteral("25"));
            DialogDriver::click(d, "cmdOK");
        });
        rowHeight->trigger();
        for (int row = 3; row <= 5; ++row)
            QCOMPARE(grid->contents().rowHeight(row), 25);
        // The view counts its rows from 0, so this is row 4 of the contents; it shows that the new
        // height has reached the view as well.
        QCOMPARE(grid->rowHeight(3), 25);
    }

    void previewWindowZoomsFitsAndFollowsTheDesigner()
    {
        OpenDesigner open;
        frmCardPreview *preview = open.window.previewWindow();
        // A Letter page in a window of 5385 x 5910 twips fits at 30 %.
        QCOMPARE(preview->zoom(), 30);
        QCOMPARE(child<QLabel>(*preview, "lblPreviewZoom").text(), QStringLiteral("30%"));
        preview->setZoom(190);
        child<QPushButton>(*preview, "cmdPreviewZoomIn").click();
        // One click is a step of 10, and the zoom stops at 200 going up and at 10 going down; the
        // second click in each direction has no effect.
        QCOMPARE(preview->zoom(), 200);
        child<QPushButton>(*preview, "cmdPreviewZoomIn").click();
        QCOMPARE(preview->zoom(), 200);
        preview->setZoom(20);
        child<QPushButton>(*preview, "cmdPreviewZoomOut").click();
        child<QPushButton>(*preview, "cmdPreviewZoomOut").click();
        QCOMPARE(preview->zoom(), 10);
        // The zoom can also be read without a window, through the class, and follows the last
        // change.
        QCOMPARE(frmCardPreview::CardPreviewZoom(), 10);
        // A resize fits the page again; the window keeps its smallest size.
        preview->resize(100, 100);
        // The smallest size is 136 x 176 pixels, so a request for 100 x 100 is raised in both
        // directions.
        QCOMPARE(preview->size(), QSize(2040 / 15, 2640 / 15));
        preview->resize(800, 1000);
        // The width decides here: 90 % of 816 is 734 and fits into 800, and 100 % would not. The
        // height of 950 fits as well.
        QCOMPARE(preview->zoom(), 90);

        // The preview follows the section shown.
        const PrintDocument &document = preview->vspCardPreview();
        QVERIFY(!itemsOf(document.pages().first(), DisplayItem::Kind::Grid).isEmpty());
        child<QTabBar>(open.window, "tabWorkout").setCurrentIndex(1);
        QVERIFY(itemsOf(document.pages().first(), DisplayItem::Kind::Grid).isEmpty());
        QVERIFY(!itemsOf(document.pages().first(), DisplayItem::Kind::RichText).isEmpty());
        WindowGrabs::save(*preview, QStringLiteral("preview"));

        // Copy puts the page on the clipboard as a picture.
        QApplication::clipboard()->clear();
        // The clipboard was emptied first, so a picture left there earlier cannot pass for this
        // one.
        child<QPushButton>(*preview, "cmdCopyPreview").click();
        QCOMPARE(QApplication::clipboard()->image().size(), preview->pagePicture().size());

        // The designer's button closes the window, and opens it anew.
        auto &toggle = child<QPushButton>(open.window, "cmdPreview");
        toggle.click();
        // The pointer becomes null only some time after the close, through the event loop, hence
        // the repeated check. The earlier preview pointer and its document go with the window and
        // are not used from here on.
        QTRY_VERIFY(!open.window.previewWindow());
        toggle.click();
        QVERIFY(open.window.previewWindow() && open.window.previewWindow()->isVisible());
        // The new window has its page rendered as soon as it is open, with no edit needed to set
        // that off.
        QCOMPARE(open.window.previewWindow()->vspCardPreview().pageCount(), 1);
        child<QPushButton>(*open.window.previewWindow(), "cmdClose").click();
        QTRY_VERIFY(!open.window.previewWindow());
    }
};

// Supplies main() with the application object that widgets need. The generated .moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_DesignerDialogs)
#include "tst_designerdialogs.moc"
