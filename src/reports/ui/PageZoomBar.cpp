/*
 * Builds one pane's row of page and zoom buttons and carries out their clicks. The page buttons
 * meet in goToPage, which moves the preview and then rewrites the page caption; the zoom buttons
 * meet in stepZoom, which changes the pane's program-wide value first and then the preview and the
 * caption. Page count and zoom are read through the member pointers in m_pane at each use, so code
 * that changes those globals has to call showPage or showZoom for the captions to follow.
 */
#include "reports/ui/PageZoomBar.h"

#include "common/ui/Twips.h"
#include "platform/ui/PrintPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// The entries are positional and follow the member order of Pane, so a member added there needs
// its entry at the same place in all three tables. The last two are pointers to members: they name
// a GlobalState field without holding its value.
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

// Until showPage and showZoom first run, the captions still hold the sample texts they were
// measured with.
PageZoomBar::PageZoomBar(const Pane &pane, QWidget *parent)
    : QWidget(parent), m_pane(pane), m_pages(caption(pane.pages, "Page 99 of 99", 1005)),
      m_zoom(caption(pane.zoom, "100%", 375))
{
    // A borderless row, 375 twips high, of buttons of 285 x 285 twips with the
    // page caption between "<" and ">" and the zoom caption between "-" and
    // "+". The captions are at least as wide as designed and as their widest
    // texts in this font.
    setObjectName(QLatin1String(pane.frame));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(addButton(pane.firstPage, "|<", &PageZoomBar::firstPage));
    row->addWidget(addButton(pane.previousPage, "<", &PageZoomBar::previousPage));
    row->addWidget(m_pages);
    row->addWidget(addButton(pane.nextPage, ">", &PageZoomBar::nextPage));
    row->addWidget(addButton(pane.lastPage, ">|", &PageZoomBar::lastPage));
    row->addSpacing(TwipsToPixels(2310 - 1890 - 285));
    row->addWidget(addButton(pane.zoomOut, "-", &PageZoomBar::zoomOut));
    row->addWidget(m_zoom);
    row->addWidget(addButton(pane.zoomIn, "+", &PageZoomBar::zoomIn));
    setFixedHeight(TwipsToPixels(375));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QLabel *PageZoomBar::caption(const char *name, const char *widest, int twips)
{
    auto *label = new QLabel(QLatin1String(widest), this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    // The wider of the designed width and the sample text plus 120 twips. Fixing it keeps the
    // buttons from shifting as the caption's text changes.
    label->setFixedWidth(std::max(TwipsToPixels(twips),
                                  label->fontMetrics().horizontalAdvance(QLatin1String(widest)) +
                                      TwipsToPixels(120)));
    return label;
}

QPushButton *PageZoomBar::addButton(const char *name, const char *caption,
                                    void (PageZoomBar::*action)())
{
    auto *button = new QPushButton(QLatin1String(caption), this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(TwipsToPixels(285), TwipsToPixels(285));
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void PageZoomBar::setPreview(PrintPreview *preview)
{
    m_preview = preview;
}

void PageZoomBar::showPage()
{
    // Without a preview the caption reads page 0.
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
    // The number is handed on as it is: previousPage on page 1 asks for 0. The caption is then
    // taken from what the preview reports, not from the number asked for.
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
    // A reference into the global state, so the assignment below is what stores the new zoom. From
    // 100, a step of 10 stores 110 and the caption becomes 110%.
    int &zoom = Global().*m_pane.zoomValue;
    const int stepped = SteppedZoom(zoom, step);
    // An unchanged result ends here, with neither the preview nor the caption touched.
    if (stepped == zoom)
        return;
    zoom = stepped;
    // The stored value and the caption change even while no preview is set.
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
    // Copies in the opposite direction to stepZoom. With 100 stored and the preview at 150, the
    // next zoom in starts from 150 and not from 100.
    Global().*m_pane.zoomValue = m_preview->zoom();
    showZoom();
}
