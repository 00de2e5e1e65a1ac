#include "mainwindow/FilledWindow.h"

#include "common/GlobalState.h"
#include "exchange/ui/ExchangeDialogs.h"
#include "exchange/ui/frmImportAthleteCSV.h"
#include "exchange/ui/frmImportAthletes.h"
#include "exchange/ui/frmMoveAthlete.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ProgramClass.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The window with the export's and the import's file choice put back.
struct Window : FilledWindow
{
    const ExchangeDialogs::FileChooser dialogs = ExchangeDialogs::chooseFile();
    ~Window() { ExchangeDialogs::chooseFile() = dialogs; }
};

QString textOf(const QListWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.item(i)->text());
    return rows.join(QLatin1Char('|'));
}

} // namespace

// The export, import and move windows reached through the main window's tree.
class tst_ExchangeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void exportThenImportFromTheTreeMenus();
    void importAthletesThroughBothWindows();
    void moveAthleteOffersTheProgramsOtherTeams();
};

void tst_ExchangeWindows::exportThenImportFromTheTreeMenus()
{
    Window w;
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

    QCOMPARE(titles, (QStringList{"Export Vantrel Program", "Import Vantrel Program"}));
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.childTexts(Programs::RootNodeKey),
             (QStringList{"North High", "North High (Import 1)"}));
    QCOMPARE(Global().CurrentNodeKey, Programs::RootNodeKey);
}

void tst_ExchangeWindows::importAthletesThroughBothWindows()
{
    Window w;
    const QString path = w.f.home.file(QStringLiteral("roster.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("First Name,Surname,Wt\r\nDee,Hart,180\r\nEli,Moss,heavy\r\n");
    }
    bool reviewed = false;

    w.chooseFromPopup(w.f.varsity->NodeAthletes, "mnuTeamsImportAthletes", [&] {
        DialogDriver::whenShown<frmImportAthletes>([&](frmImportAthletes &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Athletes"));
            DialogDriver::type(dialog, "txtCSVFileName", path);
            DialogDriver::whenShown<frmImportAthleteCSV>([&](frmImportAthleteCSV &review) {
                QTableWidget &top = *review.flxTop();
                QCOMPARE(top.item(0, 0)->text(), QStringLiteral("FirstName"));
                QCOMPARE(top.item(0, 1)->text(), QStringLiteral("click to select..."));
                QCOMPARE(review.flxLeft()->item(0, 0)->text(), QStringLiteral("Omitted"));
                // The surname column is chosen from the field list.
                QTest::mouseClick(top.viewport(), Qt::LeftButton, {},
                                  top.visualItemRect(top.item(0, 1)).center());
                QComboBox &fields = *review.cboFieldName();
                QVERIFY(fields.isVisible());
                fields.setCurrentIndex(fields.findText(QStringLiteral("LastName")));
                Q_EMIT fields.activated(fields.currentIndex());
                QVERIFY(!fields.isVisible());
                QCOMPARE(top.item(0, 1)->text(), QStringLiteral("LastName"));

                DialogDriver::click(review, "cmdImport");

                QCOMPARE(review.flxLeft()->item(1, 0)->text(), QStringLiteral("OK"));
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

    QVERIFY(reviewed);
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Import Errors"));
    QVERIFY(w.f.varsity->Athletes().Find(QStringLiteral("Dee Hart")));
    QVERIFY(w.childTexts(w.f.varsity->NodeAthletes).contains(QStringLiteral("Dee Hart")));
}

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
            QTest::mouseDClick(teams.viewport(), Qt::LeftButton, {}, jv);
        });
    });

    QVERIFY(shown);
    QCOMPARE(w.f.jv->Athletes().Count(), 2);
    QVERIFY(w.f.jv->Athletes().Find(QStringLiteral("Ann Lee")));
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    QVERIFY(w.childTexts(w.f.jv->NodeAthletes).contains(QStringLiteral("Ann Lee")));
}

QTEST_MAIN(tst_ExchangeWindows)
#include "tst_exchangewindows.moc"
