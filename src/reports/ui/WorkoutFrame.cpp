/*
 * Shows either thumbnails of all of a sport's report templates or the pages of a single one, in
 * the same space. The two Process functions switch between these states: each hides the other's
 * widgets, sets the title, draws what is needed and returns the focus to the tree. The remaining
 * queries tell the states apart by whether the thumbnails are hidden, so a template's ID and
 * document come from the selection in one state and from m_workoutID and m_pageDocument in the
 * other.
 */
#include "reports/ui/WorkoutFrame.h"

#include "common/GlobalState.h"
#include "model/organisation/SportClass.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/WorkoutCards.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int px(int twips)
{
    // 855 twips, the least button width, make 57 pixels.
    return twips / 15;
}

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Keeps these buttons from taking the Return key when the frame sits in a dialog.
    b->setAutoDefault(false);
    b->setMinimumWidth(px(855));
    return b;
}

// Draws report templates of the sport as designed, nobody's values filled in.
void drawTemplates(SportClass &sport, const QList<int> &workoutIDs,
                   const QList<PrintDocument *> &documents, int zoom)
{
    WorkoutCardsRequest request;
    request.sport = &sport;
    request.workoutIDs = workoutIDs;
    request.purpose = CardsPurpose::TemplateSheet;
    request.preview = true;
    request.zoom = zoom;
    PrintWorkoutCards(request, documents);
}

} // namespace

WorkoutFrame::WorkoutFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Workout"), parent),
      m_thumbnails(new ReportThumbnails(ReportThumbnails::Workouts, this)),
      m_pageView(new PrintPreview(this)), m_pageDocument(new PrintDocument(this)),
      m_controls(new PageZoomBar(PageZoomBar::Workout, this)),
      m_new(button("cmdNewWorkout", "New...", this)),
      m_delete(button("cmdDeleteWorkout", "Delete...", this)),
      m_edit(button("cmdEditWorkout", "Edit...", this)),
      m_print(button("cmdPrintWorkouts", "Print", this))
{
    setObjectName(QStringLiteral("fraWorkout"));
    m_pageView->setObjectName(QStringLiteral("vspWorkout"));
    m_pageDocument->setPreviewMode(true);
    m_pageView->setDocument(m_pageDocument);
    m_pageView->hide();
    m_controls->setPreview(m_pageView);
    m_controls->hide();

    auto *box = new QVBoxLayout(this);
    // Both views have the same stretch, and with one of them hidden the other gets all the room.
    box->addWidget(m_thumbnails, 1);
    box->addWidget(m_pageView, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_controls);
    bottom->addStretch();
    for (QPushButton *b : {m_new, m_delete, m_edit, m_print})
        bottom->addWidget(b);
    box->addLayout(bottom);
}

// Without a current sport the pane stays as it was. Showing the thumbnails must come before the
// layout is activated, since a hidden widget is given no space and build() would measure a stale
// width.
void WorkoutFrame::Process_NT_WorkoutAnchor()
{
    GlobalState &g = Global();
    SportClass *sport = g.CurrentSport;
    if (!sport)
        return;
    setTitle(sport->Description + QStringLiteral(" Report Templates"));
    m_pageView->hide();
    m_controls->hide();
    m_thumbnails->show();
    m_workoutID = 0;
    // The rows are laid out for the viewport's width as the pane has it now.
    layout()->activate();
    // Drawing every template is costly, so existing thumbnails are reused until the flag asks for
    // new ones. It is cleared only after the drawing is done.
    if (g.RefreshWorkoutThumbnails) {
        QList<ReportThumbnails::Entry> entries;
        QList<int> ids;
        for (const WorkoutClass &workout : sport->Workouts()) {
            entries.append({workout.Description, QString::number(workout.ID)});
            // The IDs are gathered in the same order as the entries, so each one lines up with its
            // document in the call below.
            ids.append(workout.ID);
        }
        m_thumbnails->build(entries);
        if (!ids.isEmpty())
            drawTemplates(*sport, ids, m_thumbnails->documents(), ReportThumbnails::Zoom);
        g.RefreshWorkoutThumbnails = false;
    }
    // The first thumbnail is selected on each visit, also when the old ones were reused; a sport
    // without templates has nothing to select.
    if (m_thumbnails->count() >= 1)
        m_thumbnails->select(1);
    focusTree();
}

// Needs both a current sport and a current template, otherwise nothing changes.
void WorkoutFrame::Process_NT_Workout()
{
    GlobalState &g = Global();
    SportClass *sport = g.CurrentSport;
    WorkoutClass *workout = g.CurrentWorkout;
    if (!sport || !workout)
        return;
    setTitle(sport->Description + QStringLiteral(" Report Template - ") + workout->Description);
    m_thumbnails->hide();
    m_pageView->show();
    m_controls->show();
    m_workoutID = workout->ID;
    // A template without sections starts no document: the viewer shows none.
    m_pageDocument->startDocument();
    m_pageDocument->endDocument();
    // The zoom is given to the drawing and then to the viewer, so both work at the same scale.
    drawTemplates(*sport, {workout->ID}, {m_pageDocument}, g.WorkoutZoom);
    m_pageView->setZoom(g.WorkoutZoom);
    // The page count is known only once the template has been drawn, and it is published in the
    // global state before the first page is shown.
    g.WorkoutPageCount = m_pageView->pageCount();
    m_pageView->setShownPage(1);
    m_controls->showPage();
    focusTree();
}

bool WorkoutFrame::showsThumbnails() const
{
    // isHidden() reflects only this widget's own state. isVisible() would also be false while the
    // whole frame is hidden, and the wrong source would then be read.
    return !m_thumbnails->isHidden();
}

int WorkoutFrame::workoutID() const
{
    // Gives 0 when no template is selected or shown.
    return showsThumbnails() ? m_thumbnails->selectedWorkoutID() : m_workoutID;
}

PrintDocument *WorkoutFrame::shownDocument() const
{
    // The page document exists from construction on, so the ID is what tells whether a template
    // has been put into it.
    if (!showsThumbnails())
        return m_workoutID != 0 ? m_pageDocument : nullptr;
    const PrintPreview *selected = m_thumbnails->selectedThumbnail();
    return selected ? selected->document() : nullptr;
}

void WorkoutFrame::focusTree() const
{
    if (auto *tree = window()->findChild<QWidget *>(QStringLiteral("tvwPI")))
        tree->setFocus();
}
