/*
 * Holds a report template in memory while it is being designed and writes it back on request.
 * loadNew or load resets the whole state and fills the section slots; the editing methods then
 * change slots and set DataChanged without touching the database. A deleted section only leaves
 * its row's ID in PendingDeletions. apply checks the name of a new template, then writes the
 * template, the deletions and the used slots in one transaction, and puts its own state back if
 * something throws. A section's ID links the slot to its row: 0 means that a row has still to be
 * added.
 */
#include "model/reports/WorkoutDesign.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"

#include <memory>

namespace {

Prompter &prompter()
{
    return Global().prompter();
}

} // namespace

// Backquotes separate the parts and backslashes the items inside a part. Each doubled backslash in
// the source is a single one in the text, so the second part is two backslashes. The same font
// part is given three times, and the text ends with a backquote.
QString WorkoutDesign::defaultColumnarContents()
{
    const QString font = QStringLiteral("Times New Roman\\10\\False\\False\\False\\False\\0");
    return QStringLiteral("True`\\\\`") + font + QLatin1Char('`') + font + QLatin1Char('`') + font +
           QLatin1Char('`');
}

SectionSlot WorkoutDesign::newSection(int slot)
{
    SectionSlot s;
    // The slot number serves as both page number and name, so slot 3 gives page number 3 and "New
    // Section 3".
    s.PageNumber = qint16(slot);
    s.Description = QStringLiteral("New Section %1").arg(slot);
    s.PageInUse = true;
    s.PageVisible = true;
    s.SheetOrientation = 0;
    s.SheetSize = 1;
    s.SheetWidth = 8.5f;
    s.SheetHeight = 11;
    s.PagesPerSheet = 1;
    s.ColumnsPerSheet = 1;
    s.RowsPerSheet = 1;
    s.DrawBorders = false;
    s.CardStyle = PageClass::RichText;
    s.MarginTop = s.MarginBottom = s.MarginLeft = s.MarginRight = 0.5f;
    s.HorizontalSpace = s.VerticalSpace = 0;
    // The page is the sheet less its margins: 8.5 - 2 * 0.5 = 7.5 wide and 11 - 2 * 0.5 = 10 high.
    // These are plain numbers, so a change to the sheet or margins above has to be carried over
    // here.
    s.PageWidth = 7.5f;
    s.PageHeight = 10;
    return s;
}

// The reset also clears PassedWorkout, which is what makes the first apply add a template instead
// of editing one. The other nineteen slots keep their default values.
void WorkoutDesign::loadNew(SportClass &sport)
{
    *this = WorkoutDesign{};
    Sport = &sport;
    WorkoutName = QStringLiteral("Untitled");
    SectionSlot &first = slot(1);
    first = newSection(1);
    first.Description = QStringLiteral("Section 1");
    first.CardStyle = PageClass::Columnar;
    first.QuickReportContents = defaultColumnarContents();
}

void WorkoutDesign::load(WorkoutClass &workout)
{
    *this = WorkoutDesign{};
    PassedWorkout = &workout;
    Sport = workout.Sport;
    WorkoutName = workout.Description;
    Criteria = workout.Criteria;
    const std::unique_ptr<Pages> stored = workout.PagesInOrder();
    for (const PageClass &page : *stored) {
        // Further pages are not loaded. Their rows stay untouched by apply, which works only from
        // the slots and the pending deletions.
        if (LoadedSectionCount == Slots)
            break;
        // The count is raised before it is used, so the first page lands in slot 1 and the count
        // ends as the number of the last filled slot.
        SectionSlot &s = slot(++LoadedSectionCount);
        s = page;
        s.Workout = nullptr;
        // A stored section is part of the template whatever its flag says:
        // a section kept out of use would otherwise be deleted by Apply.
        s.PageInUse = true;
    }
}

int WorkoutDesign::sectionsInUse() const
{
    int count = 0;
    for (const SectionSlot &s : SectionSlots)
        count += s.PageInUse ? 1 : 0;
    return count;
}

// A gap left by a deletion is filled first: with slots 1, 2 and 4 in use the new section goes into
// slot 3. The slot is overwritten whole, but the ID of a stored section deleted from it is still
// waiting in PendingDeletions.
int WorkoutDesign::addSection()
{
    for (int s = 1; s <= Slots; ++s) {
        if (slot(s).PageInUse)
            continue;
        slot(s) = newSection(s);
        DataChanged = true;
        return s;
    }
    prompter().information(
        QStringLiteral("New Report Section"),
        QStringLiteral("The maximum number of sections per report is %1.").arg(Slots));
    return 0;
}

bool WorkoutDesign::deleteSection(int s)
{
    const QString title = QStringLiteral("Delete Report Section");
    // Tested before the question, so the user is never asked to confirm a deletion that would be
    // refused.
    if (sectionsInUse() <= 1) {
        prompter().information(title, QStringLiteral("Can't delete this section because there "
                                                     "must be at least one section in a report."));
        return false;
    }
    SectionSlot &section = slot(s);
    if (prompter().question(title,
                            QStringLiteral("Are you sure you want to delete ") +
                                section.Description + QLatin1Char('?'),
                            Prompter::Buttons::YesNo, Prompter::Icon::Question,
                            Prompter::Yes) != Prompter::Yes)
        return false;
    // A section that was never stored has no row to remove, so nothing is queued for it.
    if (section.ID != 0)
        PendingDeletions.append(section.ID);
    // With the ID cleared, the slot no longer points at a row that is about to be deleted. The
    // other sections keep their slots; nothing moves up.
    section.ID = 0;
    section.PageInUse = false;
    DataChanged = true;
    return true;
}

void WorkoutDesign::renameSection(int s, const QString &name)
{
    slot(s).Description = name;
    DataChanged = true;
}

void WorkoutDesign::reorder(const SectionOrder::PlaceNumbers &fromSlots)
{
    SectionOrder::apply(SectionSlots, fromSlots);
    DataChanged = true;
}

void WorkoutDesign::setPaper(qint16 code, float width, float height)
{
    for (SectionSlot &s : SectionSlots) {
        s.SheetSize = code;
        s.SheetWidth = width;
        s.SheetHeight = height;
    }
    DataChanged = true;
}

void WorkoutDesign::setOrientation(qint16 orientation)
{
    for (SectionSlot &s : SectionSlots)
        s.SheetOrientation = orientation;
    DataChanged = true;
}

WorkoutDesign::ApplyOutcome WorkoutDesign::apply()
{
    ApplySucceeded = false;
    // Only a template not yet stored is checked. Once PassedWorkout is set, a changed name goes
    // straight to Edit.
    if (!PassedWorkout && Sport) {
        const WorkoutClass *same = Sport->Workouts().Find(WorkoutName);
        // With KeyID 0 a stored template of this name is taken for another one and refused; with
        // KeyID 12 the template whose ID is 12 is let through.
        if (same && same->ID != KeyID) {
            prompter().information(
                KeyID == 0 ? QStringLiteral("New Report") : QStringLiteral("Edit Report"),
                QStringLiteral("This report name is already in use.  Please use another name."));
            return ApplyOutcome::NameInUse;
        }
    }
    // What Apply changes of this state comes back when a write fails.
    const auto slots = SectionSlots;
    const auto pending = PendingDeletions;
    WorkoutClass *const passed = PassedWorkout;
    try {
        Transaction transaction(EntityRow::database());
        // All ten criteria are handed over, blank ones too, so that clearing a criterion is
        // stored. Edit leaves out those that equal the model's values.
        WorkoutChanges changes{.Description = WorkoutName};
        for (int k = 0; k < WorkoutCriteria::Count; ++k) {
            changes.SortBy[std::size_t(k)] = Criteria.SortBy[std::size_t(k)];
            changes.Select[std::size_t(k)] = Criteria.Select[std::size_t(k)];
        }
        if (PassedWorkout) {
            PassedWorkout->Edit(changes);
        } else {
            // A new template needs Sport to be set, as it is dereferenced here. From this point
            // PassedWorkout is set, so a later apply edits the same template.
            PassedWorkout = &Sport->Workouts().Add(WorkoutName, 0, Criteria, true);
        }
        writeSections(*PassedWorkout);
        transaction.commit();
    } catch (...) {
        SectionSlots = slots;
        PendingDeletions = pending;
        // Back to null after a failed first apply, so that the next try adds the template again
        // and does not edit one whose row was rolled back.
        PassedWorkout = passed;
        throw;
    }
    // The flags change only after the commit; a failed apply leaves DataChanged as it was and
    // ApplySucceeded false.
    DataChanged = false;
    ApplySucceeded = true;
    RefreshRequested = true;
    return ApplyOutcome::Done;
}

void WorkoutDesign::writeSections(WorkoutClass &workout)
{
    // Deletions first, so that a template of twenty sections can take a new
    // one in place of a deleted one.
    for (const int id : std::as_const(PendingDeletions)) {
        const QString key = PageClass::Prefix + QString::number(id);
        // A page that has already left the collection is passed over, and its ID is still cleared
        // from the list.
        if (workout.Pages().contains(key))
            workout.Pages().Remove(key);
    }
    PendingDeletions.clear();
    for (SectionSlot &s : SectionSlots) {
        if (!s.PageInUse)
            continue;
        PageClass *page = s.ID != 0
                              ? workout.Pages().Item(PageClass::Prefix + QString::number(s.ID))
                              : &workout.Pages().Add(s.Description, 0);
        // Kept in the slot so that the next apply edits this row instead of adding a second one.
        // If a later write fails, apply restores the slots and a new section has ID 0 again.
        s.ID = page->ID;
        page->Edit({.Description = s.Description,
                    .PageNumber = s.PageNumber,
                    .InUse = true,
                    .Visible = s.PageVisible});
        page->EditPage(s.Layout());
    }
}
