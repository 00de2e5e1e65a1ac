#include "reports/ui/PageZoomBar.h"

#include "platform/ui/PrintPreview.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

const PageZoomBar::Pane PageZoomBar::Card = {"fraCardControls",
                                             "lblCardPages",
                                             "lblCardZoom",
                                             "cmdCardFirstPage",
                                             "cmdCardPreviousPage",
                                             "cmdCardNextPage",
                                             "cmdCardLastPage",
                                             "cmdCardZoomOut",
                                             "cmdCardZoomIn",
                                             &GlobalState::CardZoom,
                                             &GlobalState::CardPageCount};
const PageZoomBar::Pane PageZoomBar::Workout = {"fraWorkoutControls",
                                                "lblWorkoutPages",
                                                "lblWorkoutZoom",
                                                "cmdWorkoutFirstPage",
                                                "cmdWorkoutPreviousPage",
                                                "cmdWorkoutNextPage",
                                                "cmdWorkoutLastPage",
                                                "cmdWorkoutZoomOut",
                                                "cmdWorkoutZoomIn",
                                                &GlobalState::WorkoutZoom,
                                                &GlobalState::WorkoutPageCount};
const PageZoomBar::Pane PageZoomBar::Athlete = {"fraAthleteControls",
                                                "lblAthletePages",
                                                "lblAthleteZoom",
                                                "cmdAthleteFirstPage",
                                                "cmdAthletePreviousPage",
                                                "cmdAthleteNextPage",
                                                "cmdAthleteLastPage",
                                                "cmdAthleteZoomOut",
                                                "cmdAthleteZoomIn",
                                                &GlobalState::AthleteZoom,
                                                &GlobalState::AthletePageCount};

PageZoomBar::PageZoomBar(const Pane &pane, QWidget *parent)
    : QWidget(parent), m_pane(pane), m_pages(new QLabel(this)), m_zoom(new QLabel(this))
{
    // A borderless row of 3345 x 375 twips; buttons 60 twips below its top,
    // captions 120.
    setObjectName(QLatin1String(pane.frame));
    setFixedSize(px(3345), px(375));
    connect(addButton(pane.firstPage, "|<", 0), &QPushButton::clicked, this,
            &PageZoomBar::firstPage);
    connect(addButton(pane.previousPage, "<", 270), &QPushButton::clicked, this,
            &PageZoomBar::previousPage);
    connect(addButton(pane.nextPage, ">", 1620), &QPushButton::clicked, this,
            &PageZoomBar::nextPage);
    connect(addButton(pane.lastPage, ">|", 1890), &QPushButton::clicked, this,
            &PageZoomBar::lastPage);
    connect(addButton(pane.zoomOut, "-", 2310), &QPushButton::clicked, this, &PageZoomBar::zoomOut);
    connect(addButton(pane.zoomIn, "+", 3030), &QPushButton::clicked, this, &PageZoomBar::zoomIn);
    m_pages->setObjectName(QLatin1String(pane.pages));
    m_pages->setAlignment(Qt::AlignCenter);
    m_pages->setText(QStringLiteral("Page 99 of 99"));
    m_pages->setGeometry(px(570), px(120), px(1005), px(255));
    m_zoom->setObjectName(QLatin1String(pane.zoom));
    m_zoom->setAlignment(Qt::AlignCenter);
    m_zoom->setText(QStringLiteral("100%"));
    m_zoom->setGeometry(px(2640), px(120), px(375), px(255));
}

QPushButton *PageZoomBar::addButton(const char *name, const char *caption, int left)
{
    auto *button = new QPushButton(QLatin1String(caption), this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(px(left), px(60), px(285), px(285));
    return button;
}

void PageZoomBar::setPreview(PrintPreview *preview)
{
    m_preview = preview;
}

void PageZoomBar::showPage()
{
    const int shown = m_preview ? m_preview->shownPage() : 0;
    m_pages->setText(QStringLiteral("Page %1 of %2").arg(shown).arg(Global().*m_pane.pageCount));
}

void PageZoomBar::showZoom()
{
    m_zoom->setText(QString::number(Global().*m_pane.zoomValue) + QLatin1Char('%'));
}

void PageZoomBar::goToPage(int page)
{
    if (!m_preview)
        return;
    m_preview->setShownPage(page);
    showPage();
}

void PageZoomBar::firstPage()
{
    goToPage(1);
}

void PageZoomBar::previousPage()
{
    if (m_preview)
        goToPage(m_preview->shownPage() - 1);
}

void PageZoomBar::nextPage()
{
    if (m_preview)
        goToPage(m_preview->shownPage() + 1);
}

void PageZoomBar::lastPage()
{
    goToPage(Global().*m_pane.pageCount);
}

void PageZoomBar::stepZoom(int step)
{
    int &zoom = Global().*m_pane.zoomValue;
    const int stepped = SteppedZoom(zoom, step);
    if (stepped == zoom)
        return;
    zoom = stepped;
    if (m_preview)
        m_preview->setZoom(zoom);
    showZoom();
}

void PageZoomBar::zoomIn()
{
    stepZoom(10);
}

void PageZoomBar::zoomOut()
{
    stepZoom(-10);
}

void PageZoomBar::takePreviewZoom()
{
    if (!m_preview)
        return;
    Global().*m_pane.zoomValue = m_preview->zoom();
    showZoom();
}
