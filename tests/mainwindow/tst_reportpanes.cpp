#include "model/reports/ReportsFixture.h"

#include "common/GlobalState.h"
#include "logentry/ui/frmEditLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamFolderNodes.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/LogDataPrintout.h"
#include "reports/ui/CardFrame.h"
#include "reports/ui/ReportThumbnails.h"
#include "reports/ui/WorkoutFrame.h"
#include "reports/ui/frmWorkout.h"
#include "support/DisplayItems.h"
#include "support/FakePrompter.h"
#include "support/PdfPages.h"
#include "support/WindowGrabs.h"
#include "views/ui/ViewGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Varsity holds two reports: "Roster Card", a page per athlete naming the
// athlete, and the fixture's "Weekly Card"; a third, "Alpha", goes to Bo only.
struct Fixture : ReportsFixture
{
    WorkoutClass *roster = nullptr;
    WorkoutClass *alpha = nullptr;

    Fixture()
    {
        roster = &sport->Workouts().Add(QStringLiteral("Roster Card"), 0);
        addPage(*roster, 1, PageClass::RichText,
                QStringLiteral("{\\rtf1 Card of <<FullName>> [[Bench Press]]}"));
        alpha = &sport->Workouts().Add(QStringLiteral("Alpha"), 0);
        addPage(*alpha, 1, PageClass::RichText, QStringLiteral("{\\rtf1 Alpha}"));
        for (AthleteClass &athlete : varsity->Athletes()) {
            athlete.Cards().Add(*weekly, 0);
            athlete.Cards().Add(*roster, 0);
        }
        varsity->Athletes().Item(2)->Cards().Add(*alpha, 0);
        annSheet(*bench).AddTargetToHistory(215, false, false, QDate(2026, 4, 2));
    }
};

// Notes the designer's caption and template name once it shows, and closes it.
void closeDesignerWhenShown(QString &designed)
{
    QTimer::singleShot(0, [&designed] {
        auto *designer = qobject_cast<frmWorkout *>(QApplication::activeModalWidget());
        QVERIFY(designer);
        designed = designer->windowTitle() + QStringLiteral(": ") +
                   designer->findChild<QLineEdit *>(QStringLiteral("txtWorkoutName"))->text();
        designer->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
}

struct Window
{
    Fixture f;
    frmMain window;
    FakePrompter prompter;
    QString rosterNode;
    QString folderNode;

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Reports, f.ann().ID, f.weekly->ID,
                             f.weekly->Description);
        rosterNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Reports, f.ann().ID,
                                          f.roster->ID, f.roster->Description);
        folderNode = QStringLiteral("tw") + QString::number(f.varsity->ID);
        window.resize(1100, 800);
        window.show();
    }
    CardFrame &frame()
    {
        return *qobject_cast<CardFrame *>(window.detailPanes().frame(QStringLiteral("fraCard")));
    }
    QPushButton &button(const char *name)
    {
        return *frame().findChild<QPushButton *>(QLatin1String(name));
    }
    WorkoutFrame &workouts()
    {
        return *qobject_cast<WorkoutFrame *>(
            window.detailPanes().frame(QStringLiteral("fraWorkout")));
    }
    QTabWidget &tabs() { return *frame().findChild<QTabWidget *>(QStringLiteral("tabCard")); }
    QString pageCaption()
    {
        return frame().findChild<QLabel *>(QStringLiteral("lblCardPages"))->text();
    }
};

// The plain text of each page's rich text, in page order.
QStringList pageTexts(const PrintDocument &document)
{
    QStringList texts;
    for (const PrintPage &page : document.pages()) {
        QStringList parts;
        for (const DisplayItem &item : itemsOf(page, DisplayItem::Kind::RichText))
            parts << item.richText->toPlainText().trimmed();
        texts << parts.join(QLatin1Char(' '));
    }
    return texts;
}

// Chooses the PDF file, the copies and the range (from 0: as the dialog
// offers it) in the print dialog and confirms it.
void fillPrintDialog(QPrintDialog &dialog, const QString &path, int from, int to, int copies)
{
    if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).contains(QStringLiteral("PDF")))
                printers->setCurrentIndex(i);
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        file->setText(path);
    if (auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("copies")))
        spin->setValue(copies);
    if (from > 0) {
        if (auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange")))
            range->setChecked(true);
        if (auto *first = dialog.findChild<QSpinBox *>(QStringLiteral("from")))
            first->setValue(from);
        if (auto *last = dialog.findChild<QSpinBox *>(QStringLiteral("to")))
            last->setValue(to);
    }
    dialog.accept();
}

// Prints from the next print dialog into a PDF file. The report may be drawn
// first, with its progress window, so this waits for the print dialog itself.
void printToPdf(const QString &path, int from = 0, int to = 0, int copies = 1)
{
    auto *wait = new QTimer;
    wait->setInterval(10);
    QObject::connect(wait, &QTimer::timeout, wait, [=] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        wait->stop();
        wait->deleteLater();
        fillPrintDialog(*dialog, path, from, to, copies);
    });
    wait->start();
}

} // namespace

class tst_ReportPanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }

    // The Reports folder: a thumbnail per report of the first athlete, in name
    // order, each drawn for that athlete; the first selected; a click on a
    // caption selects its thumbnail.
    void reportsFolderShowsThumbnailsInNameOrder()
    {
        Window w;
        w.window.tree().SelectNode(w.folderNode);
        CardFrame &frame = w.frame();
        QCOMPARE(w.window.detailPanes().shownFrame(), &frame);
        QCOMPARE(frame.title(), QStringLiteral("Varsity Football Reports"));
        QCOMPARE(frame.thumbnails().count(), 2);
        QCOMPARE(frame.thumbnails().selectedNumber(), 1);
        QCOMPARE(frame.selectedWorkoutID(), w.f.roster->ID);
        QCOMPARE(pageTexts(*frame.thumbnails().thumbnail(1)->document()).value(0),
                 QStringLiteral("Card of Ann Lee 215"));
        QCOMPARE(frame.thumbnails().thumbnail(1)->document()->zoom(), 15);
        QVERIFY(frame.thumbnails().thumbnail(2)->document()->pageCount() > 0);
        QVERIFY(!w.tabs().isTabVisible(CardFrame::LogDataTab));
        QVERIFY(!w.button("cmdPrintPage").isVisible());
        QVERIFY(!w.button("cmdEditCardLogEntries").isVisible());
        QCOMPARE(w.button("cmdPrintCards").text(), QStringLiteral("Print"));
        QVERIFY(!frame.findChild<QWidget *>(QStringLiteral("fraCardControls"))->isVisible());
        QCOMPARE(w.window.focusWidget(), w.window.tvwPI());
        WindowGrabs::save(w.window, QStringLiteral("folder"));

        QCOMPARE(frame.thumbnails().caption(2)->text(), QStringLiteral("Weekly Card"));
        QTest::mouseClick(frame.thumbnails().caption(2), Qt::LeftButton);
        QCOMPARE(frame.thumbnails().selectedNumber(), 2);
        QCOMPARE(frame.selectedWorkoutID(), w.f.weekly->ID);

        // Double-clicking a thumbnail edits its report in the designer; the
        // selection is the clicked one.
        Global().AccessLevel = AccessLevels::Full;
        w.prompter.clear();
        QString designed;
        closeDesignerWhenShown(designed);
        QTest::mouseClick(frame.thumbnails().thumbnail(1)->viewport(), Qt::LeftButton);
        QTest::mouseDClick(frame.thumbnails().thumbnail(1)->viewport(), Qt::LeftButton);
        QCOMPARE(frame.thumbnails().selectedNumber(), 1);
        QCOMPARE(designed, QStringLiteral("Edit Report Template: ") + w.f.roster->Description);
        QCOMPARE(w.prompter.shown().size(), 0);
    }

    // One team report: the report for every athlete in order, "Page 1 of n",
    // the page count kept, and the Log Data tab with its buttons.
    void teamReportShowsEveryAthletesPagesAndTheLogData()
    {
        Window w;
        w.window.tree().SelectNode(w.rosterNode);
        CardFrame &frame = w.frame();
        QCOMPARE(frame.title(), QStringLiteral("Varsity Football Reports - Roster Card"));
        QCOMPARE(pageTexts(frame.reportDocument()),
                 QStringList({"Card of Ann Lee 215", "Card of Bo Park ?"}));
        QCOMPARE(Global().CardPageCount, 2);
        QCOMPARE(w.pageCaption(), QStringLiteral("Page 1 of 2"));
        QVERIFY(frame.reportPreview().isVisible());
        QVERIFY(frame.reportPreview().isEnabled());
        QCOMPARE(w.button("cmdPrintCards").text(), QStringLiteral("Print All"));
        QVERIFY(w.button("cmdPrintPage").isVisible());
        WindowGrabs::save(w.window, QStringLiteral("report"));

        w.tabs().setCurrentIndex(CardFrame::LogDataTab);
        QVERIFY(w.button("cmdEditCardLogEntries").isVisible());
        QVERIFY(!w.button("cmdPrintPage").isVisible());
        QCOMPARE(w.button("cmdPrintCards").text(), QStringLiteral("Print"));
        const ViewGrid &grid = frame.logData();
        QCOMPARE(grid.text(3, 0), QStringLiteral("Ann Lee"));
        QCOMPARE(grid.text(3, 1), QStringLiteral("215"));
        QCOMPARE(grid.text(2, 1), QString::number(w.f.bench->ID));
        WindowGrabs::save(w.window, QStringLiteral("logdata"));
        w.tabs().setCurrentIndex(CardFrame::ReportsTab);
        QVERIFY(w.button("cmdPrintPage").isVisible());
        QCOMPARE(w.button("cmdPrintCards").text(), QStringLiteral("Print All"));
    }

    // The Log Data grid shows the newest values as typed, the neighbour of
    // 1.72 that a float product gives as 1.72 too, in the font size of the
    // other detail grids; its printout shows them the same.
    void logDataShowsValuesAsTypedInTheGridsFont()
    {
        Window w;
        w.f.annSheet(*w.f.bench).AddTargetToHistory(4.84f, false, false, QDate(2026, 4, 3));
        w.f.varsity->Athletes()
            .Item(2)
            ->GetSheet(w.f.bench->ID)
            ->AddTargetToHistory(172 * 0.01f, false, false, QDate(2026, 4, 3));
        Global().DetailPaneFontSize = 3;
        w.window.ApplyUserPreferences();
        w.window.tree().SelectNode(w.rosterNode);
        w.tabs().setCurrentIndex(CardFrame::LogDataTab);

        auto *shown = w.frame().findChild<ViewGridView *>(QStringLiteral("flxCard"));
        QCOMPARE(shown->grid().text(3, 0), QStringLiteral("Ann Lee"));
        QCOMPARE(shown->model()->index(3, 1).data().toString(), QStringLiteral("4.84"));
        QCOMPARE(shown->model()->index(4, 1).data().toString(), QStringLiteral("1.72"));
        QCOMPARE(shown->font().pointSize(), 10);
        QCOMPARE(shown->font(),
                 w.window.findChild<QWidget *>(QStringLiteral("flxQuickView"))->font());
        WindowGrabs::save(w.window, QStringLiteral("logdata-typed"));

        PrintDocument printed;
        LogDataPrintout::build(w.frame().logData(), {}, printed);
        QStringList texts;
        for (const PrintPage &page : printed.pages())
            for (const DisplayItem &item : itemsOf(page, DisplayItem::Kind::Text))
                texts << item.text;
        QVERIFY2(texts.contains(QStringLiteral("4.84")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("1.72")), qPrintable(texts.join(u'|')));
    }

    // The template's selection and sort decide whose pages the report has and
    // in which order, and the rows of the Log Data grid.
    void teamReportFollowsTheTemplatesSelectionAndSort()
    {
        Window w;
        AthleteClass &cal = w.f.varsity->Athletes().Add(
            ReportsFixture::athlete(QStringLiteral("Cal"), QStringLiteral("Ames")), 0, false);
        BookClass &book = cal.Books().Add(*w.f.strength, 0);
        for (SkillClass &skill : w.f.strength->Skills())
            book.Sheets().Add(skill, 0);
        cal.Cards().Add(*w.f.roster, 0);
        WorkoutChanges criteria;
        criteria.SortBy[0] = QStringLiteral("D-AthleteFirstName");
        criteria.Select[0] = QStringLiteral("AthleteLastName,Not equal to,Lee,And");
        w.f.roster->Edit(criteria);

        w.window.tree().SelectNode(w.rosterNode);
        QCOMPARE(pageTexts(w.frame().reportDocument()),
                 QStringList({"Card of Cal Ames ?", "Card of Bo Park ?"}));
        QCOMPARE(w.pageCaption(), QStringLiteral("Page 1 of 2"));
        const ViewGrid &grid = w.frame().logData();
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(grid.text(3, 0), QStringLiteral("Cal Ames"));
        QCOMPARE(grid.text(4, 0), QStringLiteral("Bo Park"));
    }

    // "Edit Log Entries..." on the Log Data tab opens the log data editor on
    // the report's log templates for a user with edit rights, and shows the
    // report anew afterwards. A refusal, a report without log templates and a
    // first athlete without a log group open nothing and leave the pane as it
    // is; only the refusal says why.
    void editLogEntriesOfAReport_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("plainReport");
        QTest::addColumn<bool>("firstHasBooks");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("opened");
        QTest::newRow("edit rights open the editor")
            << AccessLevels::Edit << false << true << "" << true;
        // The button is off for a viewer; its command would refuse.
        QTest::newRow("view only is not offered the editor")
            << AccessLevels::ViewAll << false << true << "" << false;
        QTest::newRow("report without log templates")
            << AccessLevels::Edit << true << true << "" << false;
        QTest::newRow("first athlete without a log group")
            << AccessLevels::Edit << false << false << "" << false;
    }
    void editLogEntriesOfAReport()
    {
        QFETCH(int, level);
        QFETCH(bool, plainReport);
        QFETCH(bool, firstHasBooks);
        QFETCH(QString, box);
        QFETCH(bool, opened);
        Window w;
        QString node = w.rosterNode;
        if (plainReport) {
            w.f.ann().Cards().Add(*w.f.alpha, 0); // Bo holds it already
            node = TeamFolderNodes::add(*w.f.varsity, TeamFolderNodes::Folder::Reports,
                                        w.f.ann().ID, w.f.alpha->ID, w.f.alpha->Description);
        }
        if (!firstHasBooks)
            while (w.f.ann().Books().Count() > 0)
                w.f.ann().Books().Remove(w.f.ann().Books().Item(1)->Key);
        Global().AccessLevel = level;
        w.window.tree().SelectNode(node);
        w.tabs().setCurrentIndex(CardFrame::LogDataTab);

        int editors = 0;
        int skillID = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *editor = qobject_cast<frmEditLogData *>(QApplication::activeModalWidget())) {
                ++editors;
                skillID = editor->CurrentSkillID();
                editor->close();
            }
        });
        poll.start(10);
        w.prompter.clear();
        QCOMPARE(w.button("cmdEditCardLogEntries").isEnabled(), level <= AccessLevels::Edit);
        w.button("cmdEditCardLogEntries").click();
        poll.stop();

        QCOMPARE(editors, opened ? 1 : 0);
        QStringList texts;
        for (const FakePrompter::Shown &shown : w.prompter.shown())
            texts << shown.title + QStringLiteral(": ") + shown.text;
        QCOMPARE(texts, box.isEmpty() ? QStringList() : QStringList{"Access Denied: " + box});
        if (opened)
            QCOMPARE(skillID, w.f.bench->ID);
        // Shown anew after the editor, which brings the Reports tab back.
        QCOMPARE(w.tabs().currentIndex(),
                 opened ? int(CardFrame::ReportsTab) : int(CardFrame::LogDataTab));
    }

    // "Print All" prints every page as previewed into a PDF chosen in the
    // print dialog; "Print Page" the page shown only, which stays shown.
    void printButtonsPrintThroughTheDialog()
    {
        Window w;
        QTemporaryDir folder;
        w.window.tree().SelectNode(w.rosterNode);
        CardFrame &frame = w.frame();
        frame.reportDocument().setShownPage(2);

        const QString all = folder.filePath(QStringLiteral("all.pdf"));
        printToPdf(all);
        w.button("cmdPrintCards").click();
        QCOMPARE(readPdf(all).count, 2);
        QCOMPARE(frame.reportDocument().shownPage(), 1);

        frame.reportDocument().setShownPage(2);
        const QString page = folder.filePath(QStringLiteral("page.pdf"));
        printToPdf(page);
        w.button("cmdPrintPage").click();
        QCOMPARE(readPdf(page).count, 1);
        QCOMPARE(frame.reportDocument().shownPage(), 2);

        // The range and the copies chosen in the dialog hold.
        const QString copies = folder.filePath(QStringLiteral("copies.pdf"));
        printToPdf(copies, 2, 2, 3);
        w.button("cmdPrintCards").click();
        QCOMPARE(readPdf(copies).count, 3);
    }

    // "Print" in the Reports folder prints the selected thumbnail's report for
    // the team's athletes.
    void folderPrintsTheSelectedReportForTheTeam()
    {
        Window w;
        QTemporaryDir folder;
        w.window.tree().SelectNode(w.folderNode);
        const QString path = folder.filePath(QStringLiteral("folder.pdf"));
        printToPdf(path);
        w.button("cmdPrintCards").click();
        QCOMPARE(pageTexts(w.frame().reportDocument()),
                 QStringList({"Card of Ann Lee 215", "Card of Bo Park ?"}));
        QCOMPARE(readPdf(path).count, 2);
        QVERIFY(!w.frame().reportPreview().isVisible());
    }

    // Delete in the report templates folder acts on the selected thumbnail
    // and selects the same place again, the one before after the last,
    // whether or not the user confirmed.
    void deleteInTheFolderKeepsTheThumbnailPlace_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("thumbnails");
        QTest::newRow("confirmed") << int(Prompter::Yes) << 2;
        QTest::newRow("cancelled") << int(Prompter::No) << 3;
    }
    void deleteInTheFolderKeepsTheThumbnailPlace()
    {
        QFETCH(int, answer);
        QFETCH(int, thumbnails);
        Window w;
        Global().AccessLevel = AccessLevels::Full;
        Global().RefreshWorkoutThumbnails = true;
        w.window.tree().SelectNode(w.f.sport->NodeWorkouts);
        ReportThumbnails &shown = w.workouts().thumbnails();
        QCOMPARE(shown.count(), 3);
        shown.select(3);
        const int last = shown.selectedWorkoutID();
        // The template is in use, which the command asks about a second time.
        w.prompter.scriptAnswer(Prompter::Button(answer));
        w.prompter.scriptAnswer(Prompter::Button(answer));
        w.workouts().deleteButton().click();
        QCOMPARE(shown.count(), thumbnails);
        QCOMPARE(shown.selectedNumber(), 2);
        QCOMPARE(w.f.sport->Workouts().contains(WorkoutClass::Prefix + QString::number(last)),
                 thumbnails == 3);
    }

    // Edit acts on the selected thumbnail and leaves it selected.
    void editInTheFolderKeepsTheSelection()
    {
        Window w;
        Global().AccessLevel = AccessLevels::Full;
        Global().RefreshWorkoutThumbnails = true;
        w.window.tree().SelectNode(w.f.sport->NodeWorkouts);
        w.workouts().thumbnails().select(2);
        w.prompter.clear();
        QString designed;
        closeDesignerWhenShown(designed);
        w.workouts().editButton().click();
        QCOMPARE(w.workouts().thumbnails().selectedNumber(), 2);
        QCOMPARE(designed, QStringLiteral("Edit Report Template: ") + w.f.roster->Description);
        QCOMPARE(w.prompter.shown().size(), 0);
    }

    // "Print" of one report template prints all its pages and shows page 1.
    void printOfAReportTemplatePrintsItsPages()
    {
        Window w;
        QTemporaryDir folder;
        w.window.tree().SelectNode(w.f.weekly->Node);
        PrintDocument *document = w.workouts().shownDocument();
        QVERIFY(document && document->pageCount() > 1);
        document->setShownPage(2);
        const QString path = folder.filePath(QStringLiteral("template.pdf"));
        printToPdf(path);
        w.workouts().printButton().click();
        QCOMPARE(readPdf(path).count, document->pageCount());
        QCOMPARE(document->shownPage(), 1);
    }
};

QTEST_MAIN(tst_ReportPanes)
#include "tst_reportpanes.moc"
