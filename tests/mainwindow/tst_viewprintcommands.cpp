/*
 * Drives the Print and Copy commands of a shown main window and checks what comes out. A command
 * blocks in its modal windows, so a timer set up beforehand answers them in a fixed order, ending
 * for a print with the print dialog. On the way the pages are taken from the print document and a
 * PDF is written, and the tests compare texts, pictures and page counts of both. The fixture's
 * data goes into the global state, which is reset after each test.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamFolderNodes.h"
#include "platform/PrintDocument.h"
#include "platform/ui/LineGraphWidget.h"
#include "support/DisplayItems.h"
#include "support/FakePrompter.h"
#include "support/PdfPages.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/ViewGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

using Kind = DisplayItem::Kind;

// Varsity with results for Ann Lee and Bo Park, Combine scored.
struct Fixture : RankingsFixture
{
    Fixture()
    {
        annSheet(*bench).AddTargetToHistory(180, false, false, QDate(2026, 1, 1), false);
        annSheet(*bench).AddTargetToHistory(190, false, false, QDate(2026, 2, 1), false);
        annSheet(*dash).AddTargetToHistory(5, false, false, QDate(2026, 1, 1), false);
        bo().GetSheet(bench->ID)->AddTargetToHistory(150, false, false, QDate(2026, 1, 8), false);
        // Stands in for the message boxes while the ranking is calculated, and goes out of scope
        // with the constructor.
        FakePrompter quiet;
        if (!power->CalculateRanking(*varsity))
            qFatal("the fixture's ranking failed");
    }
    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
};

// Answers the modal windows that the next command opens, one after another:
// each step is called with the active modal window and returns true when it
// has answered it. A print dialog takes the pages of the document it prints
// and prints them into a PDF file.
class ModalAnswers
{
public:
    using Step = std::function<bool(QWidget &)>;

    // Must be built before the command that opens the windows: the command doesn't return until
    // they are closed, and the timer fires from the event loop they run.
    explicit ModalAnswers(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || m_steps.isEmpty())
                return;
            // A step that returns false stays first and is tried again at the next tick, 10 ms
            // later. So a window that is not yet the expected one is waited out, and no later step
            // can overtake.
            if (m_steps.first()(*modal))
                m_steps.removeFirst();
        });
        m_timer.start();
    }
    // True once every step has been used. It stays false when an expected window did not come, so
    // it also proves that the question was asked.
    bool done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QTimer m_timer;
};

// Both fields stay empty if the print dialog did not appear.
struct Printed
{
    QList<PrintPage> pages;
    QString pdf;
};

// The step keeps a reference to printed, which must therefore outlive it; the path is copied.
ModalAnswers::Step printToPdf(Printed &printed, const QString &path)
{
    return [&printed, path](QWidget &modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(&modal);
        if (!dialog)
            return false;
        // The pages are read before the dialog is accepted, so they are the ones prepared for the
        // print. The document is searched for below the dialog's parent.
        if (const auto *document =
                dialog->parentWidget()->findChild<PrintDocument *>(QStringLiteral("vspMain")))
            printed.pages = document->pages();
        // These object names belong to widgets inside Qt's own print dialog. If no entry mentions
        // PDF, the current printer stays chosen.
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            for (int i = 0; i < printers->count(); ++i)
                if (printers->itemText(i).contains(QStringLiteral("PDF")))
                    printers->setCurrentIndex(i);
        // Set after the printer, so that the path stands whatever the change of printer does to
        // the field.
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(path);
        printed.pdf = path;
        dialog->accept();
        return true;
    };
}

// Keeps the bare pointer, so the name must live as long as the step; the callers pass string
// literals. A modal window without such a button is left alone and the step waits for the next
// one.
ModalAnswers::Step press(const char *button)
{
    return [button](QWidget &modal) {
        auto *choice = modal.findChild<QPushButton *>(QLatin1String(button));
        if (!choice)
            return false;
        choice->click();
        return true;
    };
}

QStringList textsOf(const QList<PrintPage> &pages)
{
    QStringList texts;
    for (const PrintPage &page : pages)
        for (const DisplayItem &item : itemsOf(page, Kind::Text))
            texts << item.text;
    return texts;
}

int pictures(const QList<PrintPage> &pages)
{
    int count = 0;
    for (const PrintPage &page : pages)
        count += int(itemsOf(page, Kind::Picture).size());
    return count;
}

// Notes the counts the window's progress dialog is painted with while it
// shows the caption.
class PaintedCounts final : public QObject
{
public:
    PaintedCounts(const QWidget &window, const QString &caption)
        : m_window(window), m_caption(caption)
    {
        // Watches the whole application, since the dialog may not exist yet and its child widgets
        // get paint events of their own.
        qApp->installEventFilter(this);
    }
    ~PaintedCounts() override { qApp->removeEventFilter(this); }
    QList<int> counts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !widget)
            return false;
        const auto *dialog =
            m_window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar"));
        // A paint of any widget in the dialog counts, so one value can be noted several times.
        // Paints under another caption are left out.
        if (dialog && widget->window() == dialog && dialog->labelText() == m_caption)
            counts << dialog->value();
        // Lets the event go on, so the widget is still painted.
        return false;
    }

private:
    const QWidget &m_window;
    QString m_caption;
};

struct Window
{
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own
    // Holds the PDF files and deletes them with this object, so a test must read them while its
    // Window lives.
    QTemporaryDir folder;
    QString strengthNode;
    QString combineNode;

    Window()
    {
        // The constructor body runs after the members are built, so the tree is filled when the
        // window already exists. The two folder nodes are added after the copy.
        f.tree.copyUnderRoot(Global().tree());
        strengthNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Logs, f.ann().ID,
                                            f.strength->ID, f.strength->Description);
        combineNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Rankings,
                                           f.ann().ID, f.combine->ID, f.combine->Description);
        window.resize(1100, 800);
        // The tests need a shown window: they ask whether the graph is visible and wait for paint
        // events.
        window.show();
    }
    void select(const QString &key) { window.tree().SelectNode(key); }
    // No box but the one that says where each PDF file was written.
    bool onlyWrittenFilesNamed() const
    {
        // Also true when no box was shown at all.
        for (const FakePrompter::Shown &box : prompter.shown())
            if (!box.text.startsWith(QStringLiteral("The report was written to ")) ||
                !box.text.endsWith(QStringLiteral(".pdf.")))
                return false;
        return true;
    }
    QPushButton &button(const char *name) const
    {
        return *window.findChild<QPushButton *>(QLatin1String(name));
    }
    // Runs the command with the modal windows answered; the pages printed.
    Printed print(const std::function<void()> &command, QList<ModalAnswers::Step> before = {})
    {
        Printed printed;
        // The caller's steps come first and the print dialog last: with press("cmdPrintBoth") the
        // list is that press, then the PDF step. The counter gives print1.pdf, print2.pdf and so
        // on, so a second print in one test doesn't overwrite the first.
        before << printToPdf(printed,
                             folder.filePath(QStringLiteral("print%1.pdf").arg(++m_prints)));
        ModalAnswers answers(before);
        command();
        return printed;
    }

private:
    int m_prints = 0;
};

} // namespace

// The Print buttons of the real window print what their panes show, through
// the print dialog into a PDF file.
class tst_ViewPrintCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after the test function has returned, when its local Window is already destroyed.
    void cleanup() { Global().reset(); }

    void listPanePrintsItsGrid()
    {
        Window w;
        w.select(w.f.strength->Node);
        const Printed printed = w.print([&] { w.button("cmdPrintLogsRankings").click(); });
        const QStringList texts = textsOf(printed.pages);
        QVERIFY(texts.contains(QStringLiteral("Strength Log Templates")));
        QVERIFY(texts.contains(QStringLiteral("Bench Press")));
        QVERIFY(texts.contains(QStringLiteral("40-Yard Dash")));
        // Ties the two results together: the file has as many pages as the document held.
        QCOMPARE(readPdf(printed.pdf).count, int(printed.pages.size()));
        QVERIFY(w.onlyWrittenFilesNamed());
    }

    void athleteTabsPrintTheirGridsAndGraph()
    {
        Window w;
        w.select(w.f.ann().Node);
        auto &frame = *qobject_cast<AthleteFrame *>(
            w.window.detailPanes().frame(QStringLiteral("fraAthlete")));
        const Printed logs = w.print([&] { w.button("cmdPrintAthleteLog").click(); });
        const QStringList texts = textsOf(logs.pages);
        QVERIFY(texts.contains(QStringLiteral("Ann Lee Logs")));
        QVERIFY(texts.contains(QStringLiteral("Bench Press")));
        QCOMPARE(pictures(logs.pages), frame.graph().isVisible() ? 1 : 0);
        QVERIFY(readPdf(logs.pdf).count >= 1);

        frame.tabs().setCurrentIndex(AthleteFrame::RankingsTab);
        const Printed rankings = w.print([&] { w.button("cmdPrintAthleteRanking").click(); });
        QVERIFY(textsOf(rankings.pages).contains(QStringLiteral("Ann Lee Rankings")));
        QVERIFY(textsOf(rankings.pages).contains(QStringLiteral("Power Index")));

        // "Print Graph": the graph alone at 720, 720.
        const Printed graph = w.print([&] { Q_EMIT frame.printGraphRequested(); });
        QCOMPARE(graph.pages.size(), 1);
        const QList<DisplayItem> drawn = itemsOf(graph.pages.first(), Kind::Picture);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn.first().rect.topLeft(), QPoint(720, 720));
        QVERIFY(w.onlyWrittenFilesNamed());
    }

    void templatePanesPrintTheirPage()
    {
        Window w;
        w.select(w.f.dash->Node);
        const Printed skill = w.print([&] { w.button("cmdPrintSkill").click(); });
        QCOMPARE(skill.pages.size(), 1);
        QStringList texts = textsOf(skill.pages);
        QVERIFY(texts.contains(w.f.sport->Description +
                               QStringLiteral(" Log Template - 40-Yard Dash")));
        QVERIFY(texts.contains(QStringLiteral(" 40-Yard Dash")));
        QVERIFY(texts.contains(QStringLiteral("Receiver")));
        QCOMPARE(readPdf(skill.pdf).count, 1);

        w.select(w.f.power->Node);
        const Printed component = w.print([&] { w.button("cmdPrintComponent").click(); });
        texts = textsOf(component.pages);
        QVERIFY(texts.contains(QStringLiteral(" Power Index")));
        QVERIFY(texts.contains(QStringLiteral("Strength - Bench Press")));
        QVERIFY(texts.contains(QStringLiteral("Strength - 40-Yard Dash")));
        // contains() compares whole texts, so a 3 within a longer text doesn't matter here.
        QVERIFY(!texts.contains(QStringLiteral("3"))); // rows without a source
        QVERIFY(w.onlyWrittenFilesNamed());
    }

    void quickViewPrintsWhatTheSelectionChooses()
    {
        Window w;
        w.select(w.f.varsity->NodeLogs);
        w.window.findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"))->setChecked(true);
        // Selected once more with the box checked, so that the print starts from a selection made
        // under that setting.
        w.select(w.f.varsity->NodeLogs);
        const Printed both =
            w.print([&] { w.button("cmdPrintQuickView").click(); }, {press("cmdPrintBoth")});
        const QStringList texts = textsOf(both.pages);
        QVERIFY(texts.contains(w.f.sport->Description + QStringLiteral(" Log Data and Graphs")));
        QVERIFY(texts.contains(QStringLiteral("Ann Lee")));
        QVERIFY(pictures(both.pages) >= 1);
        // With pictures on some page but none on the first, the data is shown to come before the
        // graphs.
        QVERIFY(itemsOf(both.pages.first(), Kind::Picture).isEmpty());
        QCOMPARE(readPdf(both.pdf).count, int(both.pages.size()));

        // "Cancel" prints nothing.
        bool asked = false;
        // No step here answers a print dialog; if one opened after all, the click below would not
        // return.
        ModalAnswers cancel({[&asked](QWidget &modal) {
            asked = modal.objectName() == QLatin1String("frmPrintSelection");
            return press("cmdCancel")(modal);
        }});
        w.button("cmdPrintQuickView").click();
        QVERIFY(asked && cancel.done());

        // A ranking QuickView prints its table without asking.
        w.select(w.combineNode);
        // No step is given for a selection window. If one opened, the PDF step would refuse it and
        // the print would wait.
        const Printed ranking = w.print([&] { w.button("cmdPrintQuickView").click(); });
        QVERIFY(textsOf(ranking.pages).contains(QStringLiteral("Combine Ranking Data")));
        QCOMPARE(pictures(ranking.pages), 0);
        QVERIFY(w.onlyWrittenFilesNamed());
    }

    // The pages are counted in the progress dialog as they are made, so that
    // the window paints while a long print is prepared.
    void preparingAPrintPaintsThePagesMadeSoFar()
    {
        Window w;
        w.select(w.f.varsity->NodeLogs);
        const PaintedCounts painted(w.window, QStringLiteral("Preparing the pages..."));
        const Printed printed = w.print([&] { w.button("cmdPrintQuickView").click(); });
        QVERIFY(!printed.pages.isEmpty());
        // Counts such as 0, 0, 1 pass, while 0, 0 fails: the dialog was painted, but not with a
        // page counted.
        QVERIFY2(std::any_of(painted.counts.cbegin(), painted.counts.cend(),
                             [](int count) { return count > 0; }),
                 qPrintable(QStringLiteral("painted %1 times, never with a page counted")
                                .arg(painted.counts.size())));
    }

    void copyReportAsksWhatToCopyWhereGraphsShow()
    {
        Window w;
        w.select(w.f.varsity->NodeLogs);
        w.window.findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"))->setChecked(true);
        w.select(w.f.varsity->NodeLogs);
        // Emptied first, so that the text found below can only come from this copy.
        QApplication::clipboard()->clear();
        ModalAnswers data({press("cmdCopyData")});
        w.window.CopyReportToClipboard();
        QVERIFY(data.done());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Ann Lee")));

        ModalAnswers graph({press("cmdCopyGraphs")});
        w.window.CopyReportToClipboard();
        QVERIFY(graph.done());
        QVERIFY(!QApplication::clipboard()->image().isNull());

        // The athlete's Logs tab asks too.
        w.select(w.f.ann().Node);
        QApplication::clipboard()->clear();
        ModalAnswers athlete({press("cmdCopyData")});
        w.window.CopyReportToClipboard();
        QVERIFY(athlete.done());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Bench Press")));
    }
};

QTEST_MAIN(tst_ViewPrintCommands)
#include "tst_viewprintcommands.moc"
