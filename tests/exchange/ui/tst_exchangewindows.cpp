/*
 * Drives the export, import and move dialogs over a filled main window and checks what the user
 * sees against what the model, the tree and the database file hold. Tests start either from a tree
 * node's popup menu, with handlers that act on each dialog as it appears, or by building an import
 * window directly. File choices come from a replaceable chooser and message boxes are collected by
 * the window's prompter, so nothing waits for a person. The Window or FilledWindow has to be
 * declared before the dialogs that take its main window as parent, so that they are destroyed
 * first.
 */
#include "mainwindow/FilledWindow.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "exchange/ui/ExchangeDialogs.h"
#include "exchange/ui/frmImportAthleteCSV.h"
#include "exchange/ui/frmImportAthletes.h"
#include "exchange/ui/frmMoveAthlete.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ProgramClass.h"
#include "support/DialogDriver.h"
#include "support/ErrorNumberOf.h"
#include "support/FakePrompter.h"
#include "support/FileBytes.h"
#include "support/KillAfterWrites.h"
#include "support/RegionalSettings.h"
#include "support/ReturnKeyPresses.h"
#include "views/ui/ListPane.h"
#include "views/ui/ViewGridView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// The window with the export's and the import's file choice put back.
struct Window : FilledWindow
{
    // Copied when the window is built, before a test sets its own chooser. The tests' choosers
    // refer to local variables, so the destructor has to put this one back before anything else
    // could call them.
    const ExchangeDialogs::FileChooser dialogs = ExchangeDialogs::chooseFile();
    ~Window() { ExchangeDialogs::chooseFile() = dialogs; }
};

// Every cell text of the grid, row after row.
QStringList textsOf(const QAbstractItemModel &grid)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            texts.append(grid.index(r, c).data().toString());
    return texts;
}

// The width a cell of the grid asks for to show its text whole.
int neededWidth(const QTableWidget &grid, int row, int column)
{
    QStyleOptionViewItem option;
    // Copies the grid's font metrics, palette and state into the option, so the hint is made for
    // the grid as it is shown. Setting the widget as well lets the delegate ask the grid's own
    // style.
    option.initFrom(&grid);
    option.widget = &grid;
    return grid.itemDelegate()->sizeHint(option, grid.model()->index(row, column)).width();
}

// Joins the rows with bars so that one comparison checks their number, order, wording and
// indentation.
QString textOf(const QListWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.item(i)->text());
    return rows.join(QLatin1Char('|'));
}

// The import window over a roster file of those bytes, shown; null when it
// could not be.
std::unique_ptr<frmImportAthleteCSV> shownReview(FilledWindow &w, const QByteArray &roster)
{
    const QString path = w.f.home.file(QStringLiteral("roster.csv"));
    if (!FileBytes::write(path, roster))
        return nullptr;
    // The main window is the parent and the pointer returned here is the owner. The caller's
    // pointer therefore has to go before the main window does, or the review would be deleted
    // twice; callers get this by declaring the window first.
    auto review = std::make_unique<frmImportAthleteCSV>(*w.f.varsity, &w.window);
    // load() answers with the text of what went wrong, so an empty string means the roster was
    // read.
    if (!review->load(path).isEmpty())
        return nullptr;
    review->show();
    if (!QTest::qWaitForWindowExposed(review.get()))
        return nullptr;
    return review;
}

} // namespace

// The export, import and move windows reached through the main window's tree.
class tst_ExchangeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, before the first test function and so before any of them builds its
    // window.
    void initTestCase() { KillAfterWrites::install(0); }
    // Runs after each test function and after each data row, when the test's local windows are
    // already gone, so no current node or database carries over into the next one.
    void cleanup() { Global().reset(); }
    void exportThenImportFromTheTreeMenus();
    void importAthletesThroughBothWindows();
    void theImportNamesItsDateOrderAndASemicolonSeparator_data();
    void theImportNamesItsDateOrderAndASemicolonSeparator();
    void importWindowShowsAWideFileWhole();
    void returnInTheImportWindowImportsNothing();
    void aFailingDiskStopsTheImportInTheWindow();
    void anImportThatCannotBeginMarksNoRowInTheWindow();
    void moveAthleteOffersTheProgramsOtherTeams();
};

// Exports a program from its node and imports the file again from the root node. The program is
// still there under its own name, so the imported one has to arrive beside it under a different
// name.
void tst_ExchangeWindows::exportThenImportFromTheTreeMenus()
{
    Window w;
    // Given without an extension: the check for north.vlx below shows that the export adds it. The
    // import's chooser returns the full name.
    const QString path = w.f.home.file(QStringLiteral("north"));
    QStringList titles;
    ExchangeDialogs::chooseFile() = [&](QWidget *, const QString &title, bool) -> QString {
        titles.append(title);
        return path;
    };

    w.chooseFromPopup(w.f.program->Node, "mnuProgramsList5");

    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text, QStringLiteral("Export complete"));
    QVERIFY(QFile::exists(path + QStringLiteral(".vlx")));

    ExchangeDialogs::chooseFile() = [&](QWidget *, const QString &title, bool) -> QString {
        titles.append(title);
        return path + QStringLiteral(".vlx");
    };
    w.chooseFromPopup(Programs::RootNodeKey, "mnuRootList3");

    // Both choosers add to the same list, so this checks that each command asked for a file once,
    // in this order and under its own title.
    QCOMPARE(titles, (QStringList{"Export Vantrel Program", "Import Vantrel Program"}));
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.childTexts(Programs::RootNodeKey),
             (QStringList{"North High", "North High (Import 1)"}));
    QCOMPARE(Global().CurrentNodeKey, Programs::RootNodeKey);
}

// Follows a roster from the menu through the file dialog to the review window. One column has a
// heading the import does not recognise and one row a weight that is not a number, so a single run
// shows a field chosen by hand, a row accepted and a row refused.
void tst_ExchangeWindows::importAthletesThroughBothWindows()
{
    Window w;
    const QString path = w.f.home.file(QStringLiteral("roster.csv"));
    {
        // The inner block closes the file, which writes out its buffered bytes before the import
        // opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("First Name,Surname,Wt\r\nDee,Hart,180\r\nEli,Moss,heavy\r\n");
    }
    bool reviewed = false;
    // Bound before the import and read after it, so the text check at the end sees whether this
    // same model was brought up to date.
    const QAbstractItemModel &roster = *w.window.detailPanes().listPane().grid().model();

    w.chooseFromPopup(w.f.varsity->NodeAthletes, "mnuTeamsImportAthletes", [&] {
        DialogDriver::whenShown<frmImportAthletes>([&](frmImportAthletes &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Athletes"));
            DialogDriver::type(dialog, "txtCSVFileName", path);
            // Registered before the click on cmdImportCSVFile further down, because that click is
            // what opens the review window.
            DialogDriver::whenShown<frmImportAthleteCSV>([&](frmImportAthleteCSV &review) {
                QTableWidget &top = *review.flxTop();
                // "First Name" is matched to a field by itself, while "Surname" is not and leaves
                // the prompt to choose one. Row 0 of the left grid stands for the file's heading
                // line, which is not imported.
                QCOMPARE(top.item(0, 0)->text(), QStringLiteral("FirstName"));
                QCOMPARE(top.item(0, 1)->text(), QStringLiteral("click to select..."));
                QCOMPARE(review.flxLeft()->item(0, 0)->text(), QStringLiteral("Omitted"));
                // The surname column is chosen from the field list.
                QTest::mouseClick(top.viewport(), Qt::LeftButton, {},
                                  top.visualItemRect(top.item(0, 1)).center());
                QComboBox &fields = *review.cboFieldName();
                QVERIFY(fields.isVisible());
                fields.setCurrentIndex(fields.findText(QStringLiteral("LastName")));
                // Setting the index from code does not emit activated(), which Qt keeps for a
                // choice made by the user, so the signal is sent by hand.
                Q_EMIT fields.activated(fields.currentIndex());
                QVERIFY(!fields.isVisible());
                QCOMPARE(top.item(0, 1)->text(), QStringLiteral("LastName"));

                DialogDriver::click(review, "cmdImport");

                QCOMPARE(review.flxLeft()->item(1, 0)->text(), QStringLiteral("OK"));
                // The weight "heavy" refuses Eli's row. The row is coloured red and the cell in
                // column 2, the weight itself, yellow, while Dee's row turns green.
                QCOMPARE(review.flxLeft()->item(2, 0)->text(), QStringLiteral("Invalid wt."));
                QCOMPARE(review.flxAthletes()->item(1, 0)->background().color(),
                         QColor(128, 255, 128));
                QCOMPARE(review.flxAthletes()->item(2, 0)->background().color(),
                         QColor(255, 128, 128));
                QCOMPARE(review.flxAthletes()->item(2, 2)->background().color(),
                         QColor(255, 255, 0));
                reviewed = true;
                DialogDriver::click(review, "cmdClose");
            });
            DialogDriver::click(dialog, "cmdImportCSVFile");
            DialogDriver::click(dialog, "cmdClose");
        });
    });

    // The checks above sit in handlers that run only if their windows appear. Without this flag, a
    // menu entry that opened nothing would skip them unnoticed.
    QVERIFY(reviewed);
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Import Errors"));
    QVERIFY(w.f.varsity->Athletes().Find(QStringLiteral("Dee Hart")));
    QVERIFY(w.childTexts(w.f.varsity->NodeAthletes).contains(QStringLiteral("Dee Hart")));
    // The roster pane shows the new athlete as the tree does, and the team's
    // Athletes node stays the one selected.
    QCOMPARE(Global().CurrentNodeKey, w.f.varsity->NodeAthletes);
    const QStringList shown = textsOf(roster);
    // Exactly one cell may contain "Hart": none would mean the pane was not refreshed, two that
    // the athlete was listed twice.
    QVERIFY2(shown.filter(QStringLiteral("Hart")).size() == 1, qPrintable(shown.join(u'|')));
}

// Each row pairs a locale name with the date wording expected under it. The C locale, which
// belongs to no country, is expected to read like the US one, month first.
void tst_ExchangeWindows::theImportNamesItsDateOrderAndASemicolonSeparator_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("dateOfBirth");
    QTest::newRow("German") << "de_DE" << "Date of Birth (dd.mm.yyyy or yyyy-mm-dd)";
    QTest::newRow("British") << "en_GB" << "Date of Birth (dd/mm/yyyy or yyyy-mm-dd)";
    QTest::newRow("US") << "en_US" << "Date of Birth (mm/dd/yyyy or yyyy-mm-dd)";
    QTest::newRow("no settings of their own") << "C" << "Date of Birth (mm/dd/yyyy or yyyy-mm-dd)";
}

// The instructions name the order the import reads a date of birth in; a
// roster whose columns are separated by semicolons is refused with why and
// how to save it with commas.
void tst_ExchangeWindows::theImportNamesItsDateOrderAndASemicolonSeparator()
{
    QFETCH(QString, settings);
    QFETCH(QString, dateOfBirth);
    // Set before the window and the dialog are built, so that their texts are made under these
    // settings, and destroyed after them.
    const RegionalSettings regional(settings);
    Window w;
    frmImportAthletes dialog(*w.f.varsity, &w.window);
    dialog.show();
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    // The number is part of the text searched for, so the date wording has to stand as item 4 of
    // the instructions and not just anywhere in the dialog.
    QVERIFY2(labels.join(u'\n').contains(QStringLiteral("4.   ") + dateOfBirth),
             qPrintable(labels.join(u'\n')));

    const QString path = w.f.home.file(QStringLiteral("kader.csv"));
    // The heading line holds no comma, but the weight 72,5 does. The file therefore has to be
    // recognised as separated by semicolons even though a comma occurs in it. The two escaped
    // bytes are the UTF-8 form of the last letter of the surname.
    QVERIFY(FileBytes::write(path, "Vorname;Nachname;Geburtsdatum;Gewicht\r\n"
                                   "Anna;Wei\xC3\x9F;03.02.2009;72,5\r\n"));
    const int athletes = w.f.varsity->Athletes().Count();
    DialogDriver::type(dialog, "txtCSVFileName", path);
    DialogDriver::click(dialog, "cmdImportCSVFile");

    QCOMPARE(w.prompter.shown().size(), 1);
    const QString message = w.prompter.shown().first().text;
    QVERIFY2(message.contains(QStringLiteral("separated by semicolons, not commas")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Save")), qPrintable(message));
    // The roster is refused as a whole: Anna is not added in part or under a wrong name.
    QCOMPARE(w.f.varsity->Athletes().Count(), athletes);
}

// Loads 21 columns at one and a half times the font size, then follows the window through choosing
// fields, scrolling, importing and reopening. The three rows are made to end differently: one
// imported, one without a first name and one naming Ann Lee, whom the team already has.
void tst_ExchangeWindows::importWindowShowsAWideFileWhole()
{
    // The combine results' columns, at a larger font than the default.
    Window w;
    const QString path = w.f.home.file(QStringLiteral("combine.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Year,First Name,Last Name,College,POS_GP,POS,athlete_id,Height (in),Weight "
                   "(lbs),Arm Length (in),Hand Size (in),40 Yard,10-Yard Split,20-Yard Split,Vert "
                   "Leap (in),Broad Jump (in),3Cone,Shuttle,Bench Press,Wingspan (in),id\r\n"
                   "2007,Aaron,Brant,Iowa State,OL,OT,145377.0,78.88,313.0,,,5.31,,,29.5,109.0,"
                   "7.87,4.96,20.0,,7\r\n"
                   "2007,,Fairooz,Central Arkansas,WR,WR,,77.75,209.0,35.0,10.0,4.52,1.57,,36.0,"
                   "125.0,,4.27,,,8\r\n"
                   "2008,Ann,Lee,Ohio,DB,CB,,70.1,190.0,,,4.41,,,38.0,120.0,,,,,9\r\n");
    }
    const QFont font = QApplication::font();
    // Set up before the font is changed, so that an early return from a failed check also puts it
    // back. The font is captured by value, and as the guard is declared before the review, the
    // review is gone by the time it runs.
    const auto restoreFont = qScopeGuard([font] { QApplication::setFont(font); });
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    // Changed before the review is built, so that its columns are measured with the larger font
    // from the start.
    QApplication::setFont(larger);
    auto opened = std::make_unique<frmImportAthleteCSV>(*w.f.varsity, &w.window);
    frmImportAthleteCSV &review = *opened;
    QCOMPARE(review.load(path), QString());
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review));
    // Every cell and header label shows its text whole.
    for (const QTableWidget *grid : {review.flxTop(), review.flxAthletes()})
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                QVERIFY2(neededWidth(*grid, r, c) <= grid->columnWidth(c),
                         qPrintable(grid->item(r, c)->text()));
    QTableWidget &top = *review.flxTop();
    QTableWidget &data = *review.flxAthletes();
    QComboBox &fields = *review.cboFieldName();
    // Picks a field the way a user does: click the heading cell, then choose from the list that
    // appears over it. The cell has to be scrolled into view first, since the click lands at its
    // place in the viewport.
    const auto choose = [&](int column, const QString &entry) {
        QTest::mouseClick(top.viewport(), Qt::LeftButton, {},
                          top.visualRect(top.model()->index(0, column)).center());
        QVERIFY(fields.isVisible());
        // As wide as its longest entry, inside the window.
        QVERIFY2(fields.width() >= fields.sizeHint().width(),
                 qPrintable(
                     QStringLiteral("%1 < %2").arg(fields.width()).arg(fields.sizeHint().width())));
        // This matters most at the right-most column, where there is the least room for a list
        // wider than the column.
        QVERIFY(review.rect().contains(fields.geometry()));
        fields.setCurrentIndex(fields.findText(entry));
        Q_EMIT fields.activated(fields.currentIndex());
    };
    choose(0, QStringLiteral("ignore this column"));

    // Scrolled to the right-most column, which is then chosen: each label
    // stays above its column.
    const int last = data.columnCount() - 1;
    // Only the data grid is scrolled here. The heading grid has to follow by itself, which the two
    // comparisons below check by position and by scroll value.
    data.horizontalScrollBar()->setValue(data.horizontalScrollBar()->maximum());
    choose(last, QStringLiteral("ID"));
    // Gives a column's left edge in the review's coordinates. The two grids have viewports of
    // their own, so their local x values could agree while the columns stood apart on screen.
    const auto leftOf = [&review](const QTableWidget &grid, int column) {
        return grid.viewport()
            ->mapTo(&review, grid.visualRect(grid.model()->index(0, column)).topLeft())
            .x();
    };
    QCOMPARE(leftOf(top, last), leftOf(data, last));
    QCOMPARE(top.horizontalScrollBar()->value(), data.horizontalScrollBar()->value());

    // The run shows its progress in the program's progress dialog, and each
    // row's result whole.
    QString progress;
    // A zero timer fires at the next turn of the event loop, which comes while the import started
    // below is still running and handling events. If the dialog were missing or hidden at that
    // moment, the text would stay empty and the comparison would fail.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar")))
            progress = dialog->isVisible() ? dialog->labelText() : QString();
    });
    DialogDriver::click(review, "cmdImport");
    QCOMPARE(progress, QStringLiteral("Importing athletes"));
    QTableWidget &left = *review.flxLeft();
    QStringList marks;
    for (int r = 0; r < left.rowCount(); ++r) {
        marks.append(left.item(r, 0)->text());
        // The cell has the room its text asks for.
        const int needed = neededWidth(left, r, 0);
        QVERIFY2(needed <= left.columnWidth(0),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(left.columnWidth(0))));
    }
    // The row without a first name and the one already on the team do not stop the run: each row
    // gets its own result, in the order of the file.
    QCOMPARE(marks, (QStringList{"Omitted", "OK", "No first name", "Already exists"}));
    // A column wide enough for its text would still be cut off if the grid around it were
    // narrower.
    QVERIFY(left.viewport()->width() >= left.columnWidth(0));
    QCOMPARE(w.prompter.shown().last().title, QStringLiteral("Import Errors"));

    // The window can be resized, and opens again at the size it closed with.
    QVERIFY(review.minimumSize() != review.maximumSize());
    const QSize resized(720, 520);
    review.resize(resized);
    QCOMPARE(review.size(), resized);
    DialogDriver::click(review, "cmdClose");
    // Ends the first window before the second is built; the references to the review and its grids
    // are not to be used from here on.
    opened.reset();
    // This window is never shown, so the size has to be restored while it is being constructed.
    frmImportAthleteCSV again(*w.f.varsity, &w.window);
    QCOMPARE(again.size(), resized);
}

// The import window has no default button: Return in the field list, after
// a field chosen with the arrow keys, or in any grid opens nothing and
// imports nothing.
void tst_ExchangeWindows::returnInTheImportWindowImportsNothing()
{
    Window w;
    const auto opened =
        shownReview(w, "First Name,Last Name,Wt\r\nDee,Hart,180\r\nEli,Moss,190\r\n");
    QVERIFY(opened);
    frmImportAthleteCSV &review = *opened;
    const QString file = Global().CurrentDatabase->path();
    // Taken after the roster is loaded and before any key is pressed, so a later difference can
    // come only from the keys.
    const QByteArray stored = FileBytes::digest(file);
    QTableWidget &top = *review.flxTop();
    QTest::mouseClick(top.viewport(), Qt::LeftButton, {},
                      top.visualRect(top.model()->index(0, 2)).center());
    QComboBox &fields = *review.cboFieldName();
    QVERIFY(fields.isVisible());
    QTest::keyClick(&fields, Qt::Key_Down);
    QTest::keyClick(&fields, Qt::Key_Return);
    const QList<ReturnKeyPresses::Press> presses = ReturnKeyPresses::pressInEveryInput(review);
    QVERIFY2(presses.isEmpty(), qPrintable(ReturnKeyPresses::describe(presses)));
    QVERIFY(review.isVisible());
    // Starts at 1 because row 0 is the heading line, which is marked "Omitted" as soon as the file
    // is loaded. An empty text means that the row has no result yet.
    for (int r = 1; r < review.flxLeft()->rowCount(); ++r)
        QCOMPARE(review.flxLeft()->item(r, 0)->text(), QString());
    QVERIFY(w.prompter.shown().isEmpty());
    QVERIFY(!w.f.varsity->Athletes().Find(QStringLiteral("Dee Hart")));
    QCOMPARE(FileBytes::digest(file), stored);
}

// A disk that fails during the import stops it: an error box names the
// error, no row shows as imported, and neither the file nor the tree holds
// any of the rows.
void tst_ExchangeWindows::aFailingDiskStopsTheImportInTheWindow()
{
    Window w;
    const auto opened = shownReview(
        w, "First Name,Last Name,Wt\r\nDee,Hart,180\r\nEli,Moss,190\r\nFay,Lind,170\r\n");
    QVERIFY(opened);
    frmImportAthleteCSV &review = *opened;
    const QString file = Global().CurrentDatabase->path();
    const QByteArray stored = FileBytes::digest(file);
    // Kept to compare the whole list afterwards, which would reveal an athlete lost as well as one
    // added.
    const QStringList athletes = w.childTexts(w.f.varsity->NodeAthletes);

    // The roster file is written and loaded before this call, so the failure is in force for the
    // import click alone.
    KillAfterWrites::failingAt(3, [&] { DialogDriver::click(review, "cmdImport"); });

    QCOMPARE(w.prompter.shown().size(), 1);
    const FakePrompter::Shown &box = w.prompter.shown().first();
    QCOMPARE(box.kind, QStringLiteral("error"));
    QCOMPARE(box.title, QStringLiteral("Import Failed"));
    QVERIFY2(box.text.contains(QStringLiteral("disk I/O error")), qPrintable(box.text));
    for (int r = 1; r < review.flxLeft()->rowCount(); ++r) {
        // Only "OK" and the green of an imported row are ruled out. A row may still carry some
        // other text or colour.
        QVERIFY(review.flxLeft()->item(r, 0)->text() != QStringLiteral("OK"));
        QVERIFY(review.flxAthletes()->item(r, 0)->background().color() != QColor(128, 255, 128));
    }
    // Equal digests mean the database file is byte for byte what it was, not merely that the
    // athletes are missing from it.
    QCOMPARE(FileBytes::digest(file), stored);
    QCOMPARE(w.childTexts(w.f.varsity->NodeAthletes), athletes);
    QVERIFY(!w.f.varsity->Athletes().Find(QStringLiteral("Dee Hart")));
}

// An import whose transaction cannot begin (inside one that SQLite ended)
// marks no row and says why in its error box.
void tst_ExchangeWindows::anImportThatCannotBeginMarksNoRowInTheWindow()
{
    Window w;
    const auto opened = shownReview(w, "First Name,Last Name\r\nDee,Hart\r\nEli,Moss\r\n");
    QVERIFY(opened);
    frmImportAthleteCSV &review = *opened;
    Database &db = *Global().CurrentDatabase;
    // RAISE(ROLLBACK) does more than refuse the insert: SQLite ends the whole open transaction.
    // The trigger is created before that transaction starts, as it would otherwise be rolled back
    // too, and its condition leaves the roster's own names alone.
    db.execute(QStringLiteral("CREATE TRIGGER endAll BEFORE INSERT ON Athletes WHEN "
                              "new.AthleteLastName = 'Ends' BEGIN SELECT RAISE(ROLLBACK, "
                              "'ended'); END"));
    {
        // After the refused insert this object still stands for an open transaction while SQLite
        // no longer has one. The import is clicked inside the block, so it meets exactly that
        // state.
        Transaction ended(db);
        QCOMPARE(errorNumberOf([&] {
                     db.execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName) VALUES (?)"),
                                {QStringLiteral("Ends")});
                 }),
                 DbErrors::Refused);
        DialogDriver::click(review, "cmdImport");
    }

    QCOMPARE(w.prompter.shown().size(), 1);
    const FakePrompter::Shown &box = w.prompter.shown().first();
    QCOMPARE(box.kind, QStringLiteral("error"));
    QCOMPARE(box.title, QStringLiteral("Import Failed"));
    QVERIFY2(box.text.contains(QStringLiteral("the import could not begin")), qPrintable(box.text));
    QCOMPARE(review.flxLeft()->item(0, 0)->text(), QStringLiteral("Omitted"));
    for (int r = 1; r < review.flxLeft()->rowCount(); ++r) {
        QCOMPARE(review.flxLeft()->item(r, 0)->text(), QString());
        // Stricter than looking for a missing green: the cell must have no background set, so the
        // row is marked neither as imported nor as refused.
        QVERIFY(review.flxAthletes()->item(r, 0)->background().style() == Qt::NoBrush);
    }
    QVERIFY(!w.f.varsity->Athletes().Find(QStringLiteral("Dee Hart")));
}

// Moves Ann from Varsity to JV through the dialog. A second sport with a team is added first, so
// that the list shows both of its parts and a sport's name as a heading inside the second.
void tst_ExchangeWindows::moveAthleteOffersTheProgramsOtherTeams()
{
    Window w;
    SportClass &track = w.f.program->Sports().Add(QStringLiteral("Track"), 0);
    track.Teams().Add(QStringLiteral("Sprinters"), 0);
    AthleteClass &ann = w.f.ann();
    bool shown = false;

    w.chooseFromPopup(ann.Node, "mnuAthleteMoveAthlete", [&] {
        DialogDriver::whenShown<frmMoveAthlete>([&](frmMoveAthlete &dialog) {
            // A failed check returns early: the dialog must not stay open.
            const auto closeAfterwards = qScopeGuard([&dialog] { dialog.reject(); });
            QListWidget &teams = *dialog.lstTeams();
            // Ann's own team, Varsity, is left out. Teams of her sport are indented by five
            // spaces, and under the other sports the sport takes five and its team ten.
            QCOMPARE(textOf(teams), QStringLiteral("This Sport...|     JV|Other Sports...|     "
                                                   "Track|          Sprinters"));
            // A heading cannot be chosen.
            QTest::mouseClick(teams.viewport(), Qt::LeftButton, {},
                              teams.visualItemRect(teams.item(3)).center());
            QVERIFY(teams.selectedItems().isEmpty());
            DialogDriver::click(dialog, "cmdMove");
            QCOMPARE(w.prompter.shown().last().text,
                     QStringLiteral("Select a destiation team from the list."));
            QVERIFY(dialog.isVisible());
            shown = true;
            const QPoint jv = teams.visualItemRect(teams.item(1)).center();
            QTest::mouseClick(teams.viewport(), Qt::LeftButton, {}, jv);
            // The double click carries out the move by itself; cmdMove is not clicked again.
            QTest::mouseDClick(teams.viewport(), Qt::LeftButton, {}, jv);
        });
    });

    QVERIFY(shown);
    // Ann is one of the two now in JV. Checking both counts as well as her name shows that she was
    // moved and not copied.
    QCOMPARE(w.f.jv->Athletes().Count(), 2);
    QVERIFY(w.f.jv->Athletes().Find(QStringLiteral("Ann Lee")));
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    QVERIFY(w.childTexts(w.f.jv->NodeAthletes).contains(QStringLiteral("Ann Lee")));
}

// Starts a full QApplication, which widgets need before the first of them is created.
QTEST_MAIN(tst_ExchangeWindows)
#include "tst_exchangewindows.moc"
