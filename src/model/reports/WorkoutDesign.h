#pragma once

#include "model/reports/PageClass.h"
#include "model/reports/SectionOrder.h"
#include "model/reports/WorkoutClass.h"

#include <QList>
#include <QString>

#include <array>

class SportClass;

// The designer's working copy of one section: a detached page value whose ID
// is the stored row's PageID (0 while the section is not stored) and whose
// owner is left unset. Renderers draw it as they draw a stored page.
using SectionSlot = PageClass;

// The report template designer's state: the template's name, sort keys and
// selection criteria, and twenty section slots (slot s is tab s - 1). Edits
// change only this state; Apply writes it through the report template model
// in one transaction. Messages and questions go through the prompter.
class WorkoutDesign
{
public:
    static constexpr int Slots = SectionOrder::Places;

    enum class ApplyOutcome
    {
        Done,
        NameInUse // a new template named like another of the sport; nothing written
    };

    // A new template of the sport: one columnar section "Section 1".
    void loadNew(SportClass &sport);
    // An existing template: its stored sections in PageNumber order fill
    // slots 1 to n (at most twenty), every one of them in use.
    void load(WorkoutClass &workout);

    // The values of a section that New Section puts into slot s.
    static SectionSlot newSection(int slot);
    // The columnar definition of a new template's first section.
    static QString defaultColumnarContents();

    SectionSlot &slot(int s) { return SectionSlots[std::size_t(s - 1)]; }
    const SectionSlot &slot(int s) const { return SectionSlots[std::size_t(s - 1)]; }
    SectionSlot &current() { return slot(CurrentSection); }
    int sectionsInUse() const;

    // Fills the first slot not in use with a new section; returns its number,
    // or 0 after telling the user that all twenty are in use.
    int addSection();
    // Takes the slot's section out of the template after the user agrees;
    // its stored row is removed by the next Apply. Refuses the last section.
    bool deleteSection(int s);
    void renameSection(int s, const QString &name);
    // Puts the sections in the order the reorder dialog returned: by list
    // position, the slot of the section that now stands there.
    void reorder(const SectionOrder::PlaceNumbers &fromSlots);

    // Sheet settings are the same for every section.
    void setPaper(qint16 code, float width, float height);
    void setOrientation(qint16 orientation);

    // Writes the template and its sections in one transaction. A failing
    // write rolls the file, the model, the tree and this state back and
    // throws on to the caller.
    ApplyOutcome apply();

    std::array<SectionSlot, Slots> SectionSlots{};
    QString WorkoutName; // as typed: the model binds it
    WorkoutCriteria Criteria;
    SportClass *Sport = nullptr;
    WorkoutClass *PassedWorkout = nullptr; // none until a new template is first applied
    int KeyID = 0;                         // a template the name check takes for this one
    int CurrentSection = 1;
    int LoadedSectionCount = 0;
    bool DataChanged = false;
    bool ApplySucceeded = false;
    bool RefreshRequested = false;
    // Stored rows of sections deleted in the window, removed by the next Apply.
    QList<int> PendingDeletions;

private:
    void writeSections(WorkoutClass &workout);
};
