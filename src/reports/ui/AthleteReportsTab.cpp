/*
 * Shows one athlete's report cards as thumbnails and switches between that layout and one enlarged
 * report. A refresh first returns to thumbnail layout, then collects the workouts behind the
 * athlete's cards, builds a thumbnail for each and has them all drawn in one request. Whether a
 * report is enlarged is known to the thumbnail widget and mirrored in Global(), which also
 * receives the page count. The page and zoom bar works on the enlarged preview and has none in
 * thumbnail layout.
 */
#include "reports/ui/AthleteReportsTab.h"

#include "common/GlobalState.h"
#include "common/KeyCompare.h"
#include "model/organisation/AthleteClass.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "platform/ui/PrintPreview.h"
#include "reports/WorkoutCards.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Integer division at 15 twips a pixel: 1515 twips give 101 pixels, 1215 give 81.
constexpr int px(int twips)
{
    return twips / 15;
}

QPushButton *button(const char *name, const char *caption, int width, QWidget *parent)
{
    auto *b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // Wide enough for the design and for its other caption.
    b->setMinimumWidth(std::max(px(width), b->sizeHint().width()));
    return b;
}

struct Card
{
    int workoutID;
    QString name;
};

// The athlete's cards by report template name, ascending; cards of equal
// names keep their order.
QList<Card> cardsByName(const AthleteClass &athlete)
{
    QList<Card> cards;
    // Cards without a workout are left out, so the result can be shorter than Cards().
    for (const CardClass &card : athlete.Cards())
        if (card.Workout)
            cards.append({card.Workout->ID, card.Workout->Description});
    std::stable_sort(cards.begin(), cards.end(), [](const Card &a, const Card &b) {
        return CompareKeys(a.name, b.name) == KeyOrder::Less;
    });
    return cards;
}

} // namespace

AthleteReportsTab::AthleteReportsTab(QWidget *parent)
    : QWidget(parent), m_thumbnails(new ReportThumbnails(ReportThumbnails::AthleteCards, this)),
      m_controls(new PageZoomBar(PageZoomBar::Athlete, this)),
      m_view(button("cmdViewAthleteCard", "View Thumbnails", 1515, this)),
      m_print(button("cmdPrintAthleteCard", "Print", 1215, this))
{
    // The button was created with its longer caption so that its minimum width fits both; the tab
    // itself starts in thumbnail layout.
    m_view->setText(QStringLiteral("View Report"));
    m_controls->hide();
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_thumbnails, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_controls);
    bottom->addStretch();
    bottom->addWidget(m_view);
    bottom->addWidget(m_print);
    box->addLayout(bottom);
}

void AthleteReportsTab::RefreshAthleteWorkoutCards()
{
    // Comes before clear() so that the bar lets go of its preview before the old thumbnails go.
    showThumbnails();
    m_thumbnails->clear();
    const GlobalState &g = Global();
    const AthleteClass *athlete = g.CurrentAthlete;
    if (!athlete || athlete->Cards().Count() == 0)
        return;
    const QList<Card> cards = cardsByName(*athlete);
    QList<ReportThumbnails::Entry> entries;
    WorkoutCardsRequest request;
    request.team = g.CurrentTeam;
    request.athleteIDs = {athlete->ID};
    request.purpose = CardsPurpose::EntryCards;
    request.zoom = ReportThumbnails::Zoom;
    // Both lists grow in step, so the n-th thumbnail and the n-th workout ID belong to the same
    // card.
    for (const Card &card : cards) {
        entries.append({card.name, QString::number(card.workoutID)});
        request.workoutIDs.append(card.workoutID);
    }
    // Has to precede the drawing, which writes into the documents of the thumbnails built here.
    m_thumbnails->build(entries);
    {
        // Qt stacks override cursors, so this call needs its matching restore below.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PrintWorkoutCards(request, m_thumbnails->documents());
        QApplication::restoreOverrideCursor();
    }
    m_thumbnails->select(1);
}

void AthleteReportsTab::showEnlarged()
{
    PrintPreview *selected = m_thumbnails->selectedThumbnail();
    if (!selected)
        return;
    GlobalState &g = Global();
    m_thumbnails->enlarge(m_thumbnails->selectedNumber(), g.AthleteZoom);
    g.AthleteReportEnlarged = true;
    g.AthletePageCount = selected->pageCount();
    selected->setShownPage(1);
    // The bar must have its preview before it is told to show page and zoom.
    m_controls->setPreview(selected);
    m_controls->showPage();
    m_controls->showZoom();
    m_controls->show();
    m_view->setText(QStringLiteral("View Thumbnails"));
}

void AthleteReportsTab::showThumbnails()
{
    m_thumbnails->restore();
    Global().AthleteReportEnlarged = false;
    m_controls->setPreview(nullptr);
    m_controls->hide();
    m_view->setText(QStringLiteral("View Report"));
}

bool AthleteReportsTab::isEnlarged() const
{
    // Asks the thumbnail widget rather than the flag in Global(); 0 means none is enlarged.
    return m_thumbnails->enlarged() != 0;
}

int AthleteReportsTab::selectedThumbnail() const
{
    return m_thumbnails->selectedNumber();
}

PrintDocument *AthleteReportsTab::selectedDocument() const
{
    const PrintPreview *selected = m_thumbnails->selectedThumbnail();
    // Null when nothing is selected, so callers have to test the result.
    return selected ? selected->document() : nullptr;
}
