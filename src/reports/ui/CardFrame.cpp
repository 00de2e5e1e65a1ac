/*
 * Switches one frame between a folder of report thumbnails and a single report with its log data,
 * and has PrintWorkoutCards draw both. showFolder and showReport first call showPane, which
 * decides what is visible, and then fill the widgets. The frame owns the single report's document,
 * which drawSelectedReport also uses to draw the selected thumbnail's report while the folder
 * stays in view. Captions and page controls depend on the tab and on CurrentNodeType in Global(),
 * which therefore has to be set before a pane is shown.
 */
#include "reports/ui/CardFrame.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/ui/Twips.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/WorkoutCards.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"
#include "views/TeamReportView.h"
#include "views/TeamReportsFolderView.h"
#include "views/ui/ViewGridView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(TwipsToPixels(1455));
    return b;
}

} // namespace

CardFrame::CardFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Card"), parent), m_tabCard(new QTabWidget(this)),
      m_document(std::make_unique<PrintDocument>())
{
    setObjectName(QStringLiteral("fraCard"));
    auto *box = new QVBoxLayout(this);
    m_tabCard->setObjectName(QStringLiteral("tabCard"));

    auto *reports = new QWidget(m_tabCard);
    auto *reportsBox = new QVBoxLayout(reports);
    // The preview and the thumbnails share this tab; showPane makes exactly one of them visible.
    m_vspCard = new PrintPreview(reports);
    m_vspCard->setObjectName(QStringLiteral("vspCard"));
    m_vspCard->setDocument(m_document.get());
    reportsBox->addWidget(m_vspCard, 1);
    m_vsvCards = new ReportThumbnails(ReportThumbnails::Cards, reports);
    reportsBox->addWidget(m_vsvCards, 1);
    m_tabCard->addTab(reports, QStringLiteral("Reports"));

    m_flxCard = new ViewGridView(m_tabCard);
    m_flxCard->setObjectName(QStringLiteral("flxCard"));
    m_tabCard->addTab(m_flxCard, QStringLiteral("Log Data Used On This Report"));
    box->addWidget(m_tabCard, 1);

    auto *bottom = new QHBoxLayout;
    m_controls = new PageZoomBar(PageZoomBar::Card, this);
    m_controls->setPreview(m_vspCard);
    bottom->addWidget(m_controls);
    bottom->addStretch();
    m_editLogEntries = button("cmdEditCardLogEntries", "Edit Log Entries...", this);
    m_printPage = button("cmdPrintPage", "Print Page", this);
    m_printCards = button("cmdPrintCards", "Print All", this);
    for (QPushButton *b : {m_editLogEntries, m_printPage, m_printCards})
        bottom->addWidget(b);
    box->addLayout(bottom);

    // Connected only now: adding the first tab makes it current, and tabChanged would then use the
    // bar and buttons before they exist.
    connect(m_tabCard, &QTabWidget::currentChanged, this, &CardFrame::tabChanged);
    // A double-click takes the preview's zoom as the team report zoom.
    connect(m_vspCard, &PrintPreview::doubleClicked, m_controls, &PageZoomBar::takePreviewZoom);
    m_vspCard->hide();
    m_vsvCards->hide();
    m_controls->hide();
}

// Defined here because the header only declares PrintDocument, and unique_ptr needs the complete
// type to delete it.
CardFrame::~CardFrame() = default;

int CardFrame::currentTab() const
{
    return m_tabCard->currentIndex();
}

const ViewGrid &CardFrame::logData() const
{
    return m_flxCard->grid();
}

void CardFrame::tabChanged(int tab)
{
    if (tab == LogDataTab) {
        m_printPage->hide();
        m_editLogEntries->show();
        m_controls->hide();
        m_printCards->setText(QStringLiteral("Print"));
    } else if (Global().CurrentNodeType == NodeType::TeamReportsFolder) {
        // Print Page and Edit Log Entries are left alone here, since showPane has already hidden
        // both for a folder.
        m_printCards->setText(QStringLiteral("Print"));
        m_controls->hide();
    } else {
        m_printPage->show();
        m_editLogEntries->hide();
        m_printCards->setText(QStringLiteral("Print All"));
        m_controls->show();
    }
}

void CardFrame::showPane(bool folder, const QString &caption)
{
    setTitle(caption);
    // Changing the current tab or hiding one can emit currentChanged. It is held back so that
    // tabChanged runs once, at the end, when the visibility is settled.
    const QSignalBlocker quiet(m_tabCard);
    m_tabCard->setCurrentIndex(ReportsTab);
    m_tabCard->setTabVisible(LogDataTab, !folder);
    m_vspCard->setVisible(!folder);
    m_vsvCards->setVisible(folder);
    m_printPage->setVisible(!folder);
    m_editLogEntries->hide();
    // Called directly because no signal would come anyway if the Reports tab was already current.
    tabChanged(ReportsTab);
}

void CardFrame::showFolder(const TeamReportsFolderView &view, TeamClass &team)
{
    showPane(true, view.caption);
    QList<ReportThumbnails::Entry> entries;
    for (const TeamReportThumbnail &shown : view.thumbnails)
        entries.append({shown.name, QString::number(shown.workoutID)});
    // The rows are laid out for the viewport's width as the pane has it now.
    layout()->activate();
    // Must run before documents() is read below, which hands out the documents of these
    // thumbnails. User input stays queued while they first paint, so no click can start another
    // command halfway through.
    m_vsvCards->build(entries);
    // The empty thumbnails with their captions show before the drawing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Without athletes nothing is drawn and the thumbnails keep only their captions.
    if (!view.athleteIDs.isEmpty()) {
        WorkoutCardsRequest request;
        request.team = &team;
        request.athleteIDs = view.athleteIDs;
        request.workoutIDs = view.workoutIDs;
        request.purpose = CardsPurpose::TeamReportsFolder;
        request.zoom = ReportThumbnails::Zoom;
        request.firstSheetOnly = true;
        PrintWorkoutCards(request, m_vsvCards->documents());
    }
    if (m_vsvCards->count() > 0)
        m_vsvCards->select(1);
}

void CardFrame::showReport(const TeamReportView &view, TeamClass &team)
{
    showPane(false, view.caption);
    m_flxCard->setGrid(view.logData);

    GlobalState &g = Global();
    // The 0 names no single workout; drawSelectedReport passes the selected one instead.
    drawReport(team, view.athleteIDs, view.workoutIDs, g.CardZoom, 0);
    // Read after the drawing, which is what gives the document its pages.
    g.CardPageCount = m_document->pageCount();
    m_document->setShownPage(1);
    showPageCaption();
}

// Needs a selected thumbnail, as the ID is 0 without one and is passed on unchanged. CardPageCount
// and the shown page are left as they are.
void CardFrame::drawSelectedReport(TeamClass &team, const QList<int> &athleteIDs)
{
    const int workoutID = selectedWorkoutID();
    // The ID is repeated once per athlete so that both lists have equal length: workout 7 for
    // three athletes gives 7, 7, 7.
    drawReport(team, athleteIDs, QList<int>(athleteIDs.size(), workoutID), ReportThumbnails::Zoom,
               workoutID);
}

void CardFrame::drawReport(TeamClass &team, const QList<int> &athleteIDs,
                           const QList<int> &workoutIDs, int zoom, int onlyWorkoutID)
{
    // An empty document is written rather than returning at once, so that the report drawn before
    // does not linger in the preview.
    if (athleteIDs.isEmpty()) {
        m_document->startDocument();
        m_document->endDocument();
        return;
    }
    WorkoutCardsRequest request;
    request.team = &team;
    request.athleteIDs = athleteIDs;
    request.workoutIDs = workoutIDs;
    request.purpose = CardsPurpose::EntryCards;
    request.zoom = zoom;
    request.onlyWorkoutID = onlyWorkoutID;
    // The preview ignores the mouse until its document is complete.
    m_vspCard->setEnabled(false);
    // The single document takes the pages of all athletes, whereas showFolder passes one document
    // per thumbnail.
    PrintWorkoutCards(request, {m_document.get()});
    m_vspCard->setEnabled(true);
}

void CardFrame::showPageCaption()
{
    m_controls->showPage();
}

int CardFrame::selectedWorkoutID() const
{
    return m_vsvCards->selectedWorkoutID();
}
