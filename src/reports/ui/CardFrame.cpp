#include "reports/ui/CardFrame.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/WorkoutCards.h"
#include "views/TeamReportView.h"
#include "views/TeamReportsFolderView.h"
#include "views/ui/ViewGridView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int px(int twips)
{
    return twips / 15;
}

// A thumbnail's size, and the caption strip above each row of them, twips.
constexpr int ThumbnailWidth = 2445;
constexpr int ThumbnailHeight = 2805;
constexpr int CaptionStrip = 240;
constexpr int CaptionHeight = 255;
constexpr int ThumbnailZoom = 15;

QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(px(1455));
    return b;
}

QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

struct CardFrame::Thumbnail
{
    int workoutID = 0;
    PrintDocument document;
    QLabel *caption = nullptr;
    PrintPreview *preview = nullptr;
};

CardFrame::CardFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Card"), parent), m_tabCard(new QTabWidget(this)),
      m_document(std::make_unique<PrintDocument>())
{
    setObjectName(QStringLiteral("fraCard"));
    auto *box = new QVBoxLayout(this);
    m_tabCard->setObjectName(QStringLiteral("tabCard"));

    auto *reports = new QWidget(m_tabCard);
    auto *reportsBox = new QVBoxLayout(reports);
    m_vspCard = new PrintPreview(reports);
    m_vspCard->setObjectName(QStringLiteral("vspCard"));
    m_vspCard->setDocument(m_document.get());
    m_vspCard->viewport()->installEventFilter(this);
    reportsBox->addWidget(m_vspCard, 1);
    m_vsvCards = new QScrollArea(reports);
    m_vsvCards->setObjectName(QStringLiteral("vsvCards"));
    m_vsvCards->setWidgetResizable(false);
    m_thumbnailArea = new QWidget;
    m_vsvCards->setWidget(m_thumbnailArea);
    reportsBox->addWidget(m_vsvCards, 1);
    m_tabCard->addTab(reports, QStringLiteral("Reports"));

    m_flxCard = new ViewGridView(m_tabCard);
    m_flxCard->setObjectName(QStringLiteral("flxCard"));
    m_tabCard->addTab(m_flxCard, QStringLiteral("Log Data Used On This Report"));
    box->addWidget(m_tabCard, 1);

    auto *bottom = new QHBoxLayout;
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("fraCardControls"));
    auto *controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_pages = label("lblCardPages", m_controls);
    m_zoom = label("lblCardZoom", m_controls);
    controls->addWidget(m_pages);
    controls->addWidget(m_zoom);
    bottom->addWidget(m_controls);
    bottom->addStretch();
    m_editLogEntries = button("cmdEditCardLogEntries", "Edit Log Entries...", this);
    m_printPage = button("cmdPrintPage", "Print Page", this);
    m_printCards = button("cmdPrintCards", "Print All", this);
    for (QPushButton *b : {m_editLogEntries, m_printPage, m_printCards})
        bottom->addWidget(b);
    box->addLayout(bottom);

    connect(m_tabCard, &QTabWidget::currentChanged, this, &CardFrame::tabChanged);
    m_vspCard->hide();
    m_vsvCards->hide();
    m_controls->hide();
}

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
        m_printCards->setText(QStringLiteral("Print"));
        m_controls->hide();
    } else {
        m_printPage->show();
        m_editLogEntries->hide();
        m_printCards->setText(QStringLiteral("Print All"));
        m_controls->show();
    }
}

void CardFrame::clearThumbnails()
{
    for (const auto &thumbnail : m_thumbnails) {
        delete thumbnail->caption;
        delete thumbnail->preview;
    }
    m_thumbnails.clear();
}

void CardFrame::layoutThumbnails()
{
    const int perRow = std::max(1, m_vsvCards->viewport()->width() / px(ThumbnailWidth));
    const int count = int(m_thumbnails.size());
    const int rows = count == 0 ? 0 : (count - 1) / perRow + 1;
    m_thumbnailArea->resize(perRow * px(ThumbnailWidth), rows * px(ThumbnailHeight + CaptionStrip));
    for (int k = 1; k <= count; ++k) {
        const int column = (k - 1) % perRow + 1;
        const int row = (k - 1) / perRow + 1;
        const int left = px(ThumbnailWidth) * (column - 1);
        const int top = px(ThumbnailHeight) * (row - 1) + px(CaptionStrip) * row;
        Thumbnail &thumbnail = *m_thumbnails.at(std::size_t(k - 1));
        thumbnail.preview->setGeometry(left, top, px(ThumbnailWidth), px(ThumbnailHeight));
        thumbnail.caption->setGeometry(left, top - px(CaptionStrip), px(ThumbnailWidth),
                                       px(CaptionHeight));
    }
}

void CardFrame::showPane(bool folder, const QString &caption)
{
    setTitle(caption);
    const QSignalBlocker quiet(m_tabCard);
    m_tabCard->setCurrentIndex(ReportsTab);
    m_tabCard->setTabVisible(LogDataTab, !folder);
    m_vspCard->setVisible(!folder);
    m_vsvCards->setVisible(folder);
    m_printPage->setVisible(!folder);
    m_editLogEntries->hide();
    tabChanged(ReportsTab);
}

void CardFrame::showFolder(const TeamReportsFolderView &view, TeamClass &team)
{
    showPane(true, view.caption);
    clearThumbnails();
    for (const TeamReportThumbnail &shown : view.thumbnails) {
        auto thumbnail = std::make_unique<Thumbnail>();
        thumbnail->workoutID = shown.workoutID;
        thumbnail->caption = new QLabel(shown.name, m_thumbnailArea);
        thumbnail->caption->setAlignment(Qt::AlignCenter);
        thumbnail->caption->setFrameShape(QFrame::Box);
        thumbnail->caption->setAutoFillBackground(true);
        thumbnail->caption->installEventFilter(this);
        thumbnail->preview = new PrintPreview(m_thumbnailArea);
        thumbnail->preview->setDocument(&thumbnail->document);
        thumbnail->preview->setFocusPolicy(Qt::NoFocus);
        thumbnail->preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        thumbnail->preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        thumbnail->preview->viewport()->installEventFilter(this);
        thumbnail->caption->show();
        thumbnail->preview->show();
        m_thumbnails.push_back(std::move(thumbnail));
    }
    layoutThumbnails();
    m_vsvCards->ensureVisible(0, 0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!view.athleteIDs.isEmpty()) {
        WorkoutCardsRequest request;
        request.team = &team;
        request.athleteIDs = view.athleteIDs;
        request.workoutIDs = view.workoutIDs;
        request.purpose = CardsPurpose::TeamReportsFolder;
        request.zoom = ThumbnailZoom;
        request.firstSheetOnly = true;
        QList<PrintDocument *> documents;
        for (const auto &thumbnail : m_thumbnails)
            documents << &thumbnail->document;
        PrintWorkoutCards(request, documents);
        for (const auto &thumbnail : m_thumbnails)
            thumbnail->document.setZoom(ThumbnailZoom);
    }
    if (!m_thumbnails.empty())
        selectThumbnail(1);
}

void CardFrame::showReport(const TeamReportView &view, TeamClass &team)
{
    showPane(false, view.caption);
    m_flxCard->setGrid(view.logData);

    GlobalState &g = Global();
    drawReport(team, view.athleteIDs, view.workoutIDs, g.CardZoom, 0);
    g.CardPageCount = m_document->pageCount();
    m_document->setShownPage(1);
    showPageCaption();
}

void CardFrame::drawSelectedReport(TeamClass &team, const QList<int> &athleteIDs)
{
    const int workoutID = selectedWorkoutID();
    drawReport(team, athleteIDs, QList<int>(athleteIDs.size(), workoutID), ThumbnailZoom,
               workoutID);
}

void CardFrame::drawReport(TeamClass &team, const QList<int> &athleteIDs,
                           const QList<int> &workoutIDs, int zoom, int onlyWorkoutID)
{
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
    PrintWorkoutCards(request, {m_document.get()});
    m_vspCard->setEnabled(true);
}

void CardFrame::showPageCaption()
{
    m_pages->setText(
        QStringLiteral("Page %1 of %2").arg(m_document->shownPage()).arg(Global().CardPageCount));
}

void CardFrame::selectThumbnail(int number)
{
    const QPalette base = palette();
    for (int k = 1; k <= thumbnailCount(); ++k) {
        Thumbnail &thumbnail = *m_thumbnails.at(std::size_t(k - 1));
        const bool selected = k == number;
        QPalette captionColours = thumbnail.caption->palette();
        captionColours.setColor(QPalette::Window,
                                base.color(selected ? QPalette::Mid : QPalette::Button));
        thumbnail.caption->setPalette(captionColours);
        thumbnail.preview->setStyleSheet(
            QStringLiteral("PrintPreview { border: 2px solid %1; }")
                .arg(base.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Mid)
                         .name()));
    }
    m_selected = number;
}

int CardFrame::selectedWorkoutID() const
{
    if (m_selected < 1 || m_selected > thumbnailCount())
        return 0;
    return m_thumbnails.at(std::size_t(m_selected - 1))->workoutID;
}

PrintDocument &CardFrame::thumbnailDocument(int number) const
{
    return m_thumbnails.at(std::size_t(number - 1))->document;
}

bool CardFrame::eventFilter(QObject *watched, QEvent *event)
{
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!click && !doubleClick)
        return QGroupBox::eventFilter(watched, event);
    if (watched == m_vspCard->viewport()) {
        // A double-click takes the preview's zoom as the team report zoom.
        if (doubleClick) {
            Global().CardZoom = m_vspCard->zoom();
            m_zoom->setText(QString::number(Global().CardZoom) + QLatin1Char('%'));
        }
        return false;
    }
    for (int k = 1; k <= thumbnailCount(); ++k) {
        const Thumbnail &thumbnail = *m_thumbnails.at(std::size_t(k - 1));
        if (watched != thumbnail.caption && watched != thumbnail.preview->viewport())
            continue;
        selectThumbnail(k);
        if (doubleClick && watched == thumbnail.preview->viewport())
            Q_EMIT thumbnailDoubleClicked(k);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}
