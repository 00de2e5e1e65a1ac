/*
 * Draws report templates as cards into one or more print documents. PrintWorkoutCards refuses a
 * nested call and hands the work to a CardsRun, whose run() goes through the templates, picks the
 * single-card or multi-card layout for each and ends its document. Both layouts collect the
 * template's entries; then resolve() sets the shared fill for an entry and drawContents() draws it
 * by the section's style. The order matters, because drawContents() reads the fill, geometry and
 * placement from members that the earlier steps have set. A false from it ends the whole
 * rendering.
 */
#include "reports/WorkoutCards.h"

#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "common/ReentryGuard.h"
#include "common/Today.h"
#include "engine/ReadTransaction.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/Pages.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "reports/CardFill.h"
#include "reports/CardGeometry.h"
#include "reports/ColumnarSection.h"
#include "reports/GridSection.h"
#include "reports/RichTextCard.h"

#include <cmath>

namespace {

// One call of PrintWorkoutCards: the targets, the entries and the state the
// layouts keep from section to section.
class CardsRun
{
public:
    // Keeps references to both arguments, so they must outlive the run.
    CardsRun(const WorkoutCardsRequest &request, const QList<PrintDocument *> &documents)
        : m_request(request), m_documents(documents)
    {
        m_athleteMode = request.athleteMode();
        // A lone athlete counts as one entry however many templates there are: 1 athlete with 3
        // templates gives 1, while 12 athletes paired with 12 template IDs give 12. Template mode
        // without athletes gives 1 as well.
        m_entryCount = request.athleteIDs.size() <= 1 ? 1 : int(request.workoutIDs.size());
        // Drops only repeats that stand next to each other: 7, 7, 9 becomes 7, 9, but 7, 9, 7
        // stays as it is and would draw template 7 twice, each time with both its entries.
        int previous = 0;
        for (const int id : request.workoutIDs)
            if (id != previous)
                m_templates.append(previous = id);
    }

    WorkoutCardsOutcome run()
    {
        if (m_documents.isEmpty())
            return WorkoutCardsOutcome::Done;
        // Clears titles left from an earlier rendering; the naming step below fills in only an
        // empty title.
        for (PrintDocument *document : m_documents)
            document->setTitle({});
        target().setPreviewMode(m_request.preview);
        ProgressScope progress(Global().progress(), QStringLiteral("Preparing reports"),
                               int(m_templates.size()) * m_entryCount);
        m_progress = &progress;
        int previousWorkout = 0;
        for (const int id : std::as_const(m_templates)) {
            if (m_athleteMode && m_request.onlyWorkoutID != 0 && m_request.onlyWorkoutID != id)
                continue;
            WorkoutClass *workout = lookUp(sport(), id);
            if (!workout)
                continue;
            // Moves on only after a template was drawn, so skipped ones use up no document. With 3
            // templates and 2 documents the second and third both go to the last document. The
            // preview mode is set again because the call above reached just the first one.
            if (previousWorkout != 0) {
                target().endDocument();
                if (m_targetIndex + 1 < m_documents.size()) {
                    ++m_targetIndex;
                    target().setPreviewMode(m_request.preview);
                }
            }
            if (m_request.preview)
                target().setZoom(m_request.zoom);
            previousWorkout = workout->ID;
            // A document is named after the first report drawn into it.
            if (target().title().isEmpty())
                target().setTitle(workout->Description);

            const std::unique_ptr<Pages> pages = workout->PagesInOrder();
            // One section with several cards, or one columnar section, puts the whole template in
            // the multi-card layout: sections of 1 by 1 and 2 by 3 are both drawn there.
            bool single = true;
            for (const PageClass &page : *pages)
                if (page.ColumnsPerSheet * page.RowsPerSheet >= 2 ||
                    page.CardStyle == PageClass::Columnar)
                    single = false;
            const bool completed = single ? singleCard(*workout) : multiCard(*workout, *pages);
            if (!completed)
                return WorkoutCardsOutcome::StoppedByTagError;
            target().endDocument();
        }
        return WorkoutCardsOutcome::Done;
    }

private:
    PrintDocument &target() const { return *m_documents.at(m_targetIndex); }

    SportClass *sport() const
    {
        // Can be null in either mode; lookUp then finds no template and run() draws none.
        if (!m_athleteMode)
            return m_request.sport;
        return m_request.team ? m_request.team->Sport : nullptr;
    }

    static WorkoutClass *lookUp(SportClass *sport, int id)
    {
        // The contains test comes first, so an unknown ID gives null and run() passes over that
        // template.
        const QString key = WorkoutClass::Prefix + QString::number(id);
        return sport && sport->Workouts().contains(key) ? sport->Workouts().Item(key) : nullptr;
    }

    // Lets the window paint between cards.
    void yield()
    {
        // Capped at the maximum given to the progress scope, since the multi-card layout steps
        // once per card and once more per section and can exceed it.
        m_progress->setValue(std::min(++m_steps, int(m_templates.size()) * m_entryCount));
    }

    // The entries of the report template about to be drawn. In athlete mode
    // they are the entries paired with that template (the one athlete of an
    // athlete's cards pairs with each template); in template mode one entry
    // without an athlete, copied as often as the section asks.
    void collectEntries(const WorkoutClass &workout)
    {
        m_workout = &workout;
        m_entryAthletes.clear();
        if (!m_athleteMode) {
            m_entryAthletes.append(nullptr);
            return;
        }
        const auto athlete = [this](int i) {
            return m_request.team->Athletes().Item(AthleteClass::Prefix +
                                                   QString::number(m_request.athleteIDs.at(i)));
        };
        if (m_request.athleteIDs.size() <= 1) {
            // Without athletes the list stays empty, and resolve() then skips the cards asked for.
            if (!m_request.athleteIDs.isEmpty())
                m_entryAthletes.append(athlete(0));
            return;
        }
        // The shorter list sets the limit, so an ID without a partner in the other list is
        // ignored.
        const qsizetype count = std::min(m_request.athleteIDs.size(), m_request.workoutIDs.size());
        for (qsizetype i = 0; i < count; ++i)
            if (m_request.workoutIDs.at(i) == workout.ID)
                m_entryAthletes.append(athlete(int(i)));
    }

    int entryCount() const { return int(m_entryAthletes.size()); }

    // Sets the fill for entry e (1-based) of the template being drawn; false
    // when the entry is skipped. Each card is filled with the template it
    // shows. In template mode a card beyond the one entry is another copy of
    // the stored card.
    bool resolve(int e)
    {
        if (m_request.onlyWorkoutID != 0 && m_workout->ID != m_request.onlyWorkoutID)
            return false;
        if (!m_athleteMode) {
            m_fill.athlete = nullptr;
            m_fill.workout = nullptr;
            return true;
        }
        // The card number can run past this template's entries, because CardsToDraw may count
        // those of the whole request. With 12 entries spread evenly over 3 templates, cards 5 to
        // 12 end here.
        const AthleteClass *athlete = e <= entryCount() ? m_entryAthletes.at(e - 1) : nullptr;
        if (!athlete)
            return false;
        m_fill.athlete = athlete;
        m_fill.workout = m_workout;
        return true;
    }

    // Draws the card's contents by the section's style; false when a tag
    // error stops the rendering.
    bool drawContents(const PageClass &page, bool multi)
    {
        switch (page.CardStyle) {
        case PageClass::RichText:
            return RenderRichTextCard(target(), page, m_fill);
        case PageClass::Grid:
            return RenderGridCard(target(), page, multi, m_fill, m_grid, m_geometry, m_placement);
        case PageClass::Columnar:
            // Rows need the table begun by multiCard. A columnar section makes run() choose that
            // layout, so the single-card one has nothing to draw here.
            if (multi)
                AddColumnarRow(target(), page, m_fill, m_columnar);
            return true;
        default:
            return true;
        }
    }

    void showNewestAndBreak()
    {
        target().setShownPage(target().pageCount());
        target().newPage();
    }

    // Every section of every card on a page of its own.
    bool singleCard(WorkoutClass &workout)
    {
        // Set by the first section actually drawn, so that skipped entries at the front do not use
        // up the first-sheet set-up.
        bool started = false;
        collectEntries(workout);
        for (int e = 1; e <= entryCount(); ++e) {
            if (!resolve(e))
                continue;
            int section = 0;
            const std::unique_ptr<Pages> pages = workout.PagesInOrder();
            for (const PageClass &page : *pages) {
                ++section;
                m_geometry = SetUpSectionSheet(target(), page, CardLayout::SingleCard,
                                               !started && section == 1, m_placement);
                started = true;
                if (!drawContents(page, false))
                    return false;
                if (page.DrawBorders)
                    DrawCardBorder(target(), m_placement.X, m_placement.Y, m_geometry.W,
                                   m_geometry.H);
                // No break follows an entry's last section; the one between entries comes below.
                // Two entries with two sections thus get three breaks and four pages.
                if (section < workout.Pages().Count())
                    showNewestAndBreak();
            }
            if (e < entryCount() && started) {
                target().setShownPage(target().pageCount());
                target().newPage();
            }
            yield();
            if (m_request.firstSheetOnly)
                break;
        }
        return true;
    }

    // The cards of each section side by side and one under another.
    bool multiCard(WorkoutClass &workout, const Pages &pages)
    {
        int section = 0;
        collectEntries(workout);
        for (const PageClass &page : pages) {
            ++section;
            m_geometry =
                SetUpSectionSheet(target(), page, CardLayout::MultiCard, section == 1, m_placement);
            const bool columnar = page.CardStyle == PageClass::Columnar;
            // Must come before SheetOfCards: header rows shrink the card height in m_geometry to
            // that of the body, which the count has to be based on.
            if (page.CardStyle == PageClass::Grid)
                SplitGridSection(page.GridContents, m_grid, m_geometry, m_placement);
            else if (columnar)
                BeginColumnarSection(target(), page, m_geometry.W, m_columnar);
            else if (page.CardStyle == PageClass::RichText)
                m_placement.drawnHeight = WholeTwips(m_geometry.H);
            // Starts the count afresh for the section. The grid's header block is drawn when the
            // count is 1, so a leftover count would lose it.
            m_placement.cardsOnSheet = 0;
            const int cards = CardsToDraw(m_request.purpose, SheetOfCards(m_geometry), m_entryCount,
                                          int(m_templates.size()), m_request.onlyWorkoutID != 0);
            // A sheet of copies of the stored card is one sheet, as in the designer.
            const bool oneSheet =
                m_request.firstSheetOnly || m_request.purpose == CardsPurpose::TemplateSheet;
            m_placement.X = m_geometry.L;
            m_placement.Y = m_geometry.T;
            m_placement.column = 1;
            // The entry is resolved before a position is taken, so a skipped one leaves no gap on
            // the sheet.
            for (int e = 1; e <= cards; ++e) {
                if (!resolve(e))
                    continue;
                if (!columnar && PlaceNextCard(target(), m_geometry, m_placement, oneSheet))
                    break;
                // Drawn before the border, as a grid's header block moves m_placement.Y down and
                // the border belongs around the body.
                if (!drawContents(page, true))
                    return false;
                // The designer offers no borders for columnar sections.
                if (page.DrawBorders && !columnar)
                    DrawCardBorder(target(), m_placement.X, m_placement.Y, m_geometry.W,
                                   float(m_placement.drawnHeight));
                AdvanceCard(m_geometry, m_placement);
                yield();
            }
            // The rows have only been gathered in m_columnar so far; this writes them as one
            // table.
            if (columnar)
                EndColumnarSection(target(), m_columnar);
            if (section != workout.Pages().Count())
                showNewestAndBreak();
            yield();
            if (m_request.firstSheetOnly)
                break;
        }
        return true;
    }

    const WorkoutCardsRequest &m_request;
    const QList<PrintDocument *> &m_documents;
    bool m_athleteMode = false;
    int m_entryCount = 1;
    QList<int> m_templates;
    int m_targetIndex = 0;
    // Points to a local of run(), so yield() may be called only while run() is active.
    ProgressScope *m_progress = nullptr;
    int m_steps = 0;

    const WorkoutClass *m_workout = nullptr;
    QList<const AthleteClass *> m_entryAthletes;
    CardFill m_fill;

    // Set up anew for a section, then changed by the grid split and by placing the cards.
    SectionGeometry m_geometry;
    PlacementState m_placement;
    // Kept across sections and templates, because a definition may rely on the previous columnar
    // section's headings and titles.
    ColumnarSectionState m_columnar;
    GridSectionState m_grid;
};

} // namespace

int CardsToDraw(CardsPurpose purpose, int cardsPerSheet, int entryCount, int templateCount,
                bool filtered)
{
    switch (purpose) {
    case CardsPurpose::TemplateSheet:
        return cardsPerSheet;
    case CardsPurpose::EntryCards:
        return entryCount;
    case CardsPurpose::TeamReportsFolder:
        break;
    }
    // Also keeps a template count of zero out of the division below.
    if (filtered || templateCount == 0)
        return entryCount;
    // 26 entries over 4 templates give 6.5 and so 6 cards, 30 give 7.5 and so 8; on a sheet of 4
    // both become 4.
    const double share = double(entryCount) / double(templateCount);
    return share > cardsPerSheet ? cardsPerSheet : int(std::nearbyint(share));
}

WorkoutCardsOutcome PrintWorkoutCards(const WorkoutCardsRequest &request,
                                      const QList<PrintDocument *> &documents)
{
    // Locals of the whole call, so the transaction and the fixed day last until the rendering is
    // over.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    const FixedToday today(Today());
    // The grids, the columnar state and the documents belong to one rendering
    // at a time; the progress dialog lets the window paint but takes no input.
    static ReentryGuard guard;
    if (guard.running())
        return WorkoutCardsOutcome::Busy;
    // Stays Busy unless the guard really runs the lambda.
    WorkoutCardsOutcome outcome = WorkoutCardsOutcome::Busy;
    guard.run([&] { outcome = CardsRun(request, documents).run(); });
    return outcome;
}
