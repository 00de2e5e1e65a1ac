/*
 * Makes ranking templates in a sport by two routes: Create serves the assistant's own rankings and
 * ticked boxes, CreateForTags the ranking tags of a copied report section. Own rankings are built
 * from a list of log names, while the other templates are copied from a stored Components row by
 * copyInto. A copy never keeps the stored IDs of log templates it can match: they are looked up
 * again by name in the sport, and a missing log template is made from its preconfigured row where
 * there is one. Own rankings only find log templates the sport already has, so those must be
 * created beforehand.
 */
#include "assistant/AssistantRankings.h"

#include "assistant/AssistantLogs.h"
#include "assistant/AssistantPresets.h"
#include "assistant/MissingTemplatesQuestion.h"
#include "assistant/SetupChoices.h"
#include "assistant/TickedPresets.h"
#include "common/GlobalState.h"
#include "common/NullReaders.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/PreconfiguredSkill.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/RowValues.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/RawValueOrder.h"
#include "model/rankings/StoredComponentRow.h"
#include "model/reports/TaggedTemplates.h"

namespace AssistantRankings {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Which copy a row match serves: the preset boxes make a row whose log
// template the sport has active; the report tags keep the stored flag and
// make a row inactive whose log template cannot be had.
enum class Caller
{
    PresetBox,
    ReportTag
};

using RowValues::date;
using RowValues::flag;
using RowValues::number;
using RowValues::text;
using RowValues::whole;

// The sport's log template of the name, made from its preconfigured row when
// the sport lacks it; none when neither exists.
SkillClass *sportSkill(SportClass &sport, const QString &name)
{
    // Rows without a source name end here, before any search or query.
    if (name.isEmpty())
        return nullptr;
    if (SkillClass *skill = sport.FindSkill(name))
        return skill;
    return CreatePreconfiguredSkill(EntityRow::database(), sport, name, AssistantLogs::MyLogs);
}

// The single-source log template of a copied row points at the sport's log
// template of the same name (made when it can be), else at nothing: never at
// the row the copy came from.
std::pair<qint32, qint32> singleSource(SportClass &sport, const Recordset &rs)
{
    // A source of another kind has no log template to translate, so both IDs become 0.
    if (whole(rs, QStringLiteral("ComponentSource")) != ComponentClass::LogTemplateSource)
        return {0, 0};
    // A null child ID reads as 0, which means no source.
    const int childID =
        NullToDefault(rs.value(QStringLiteral("ComponentSourceChildID")), 0).toInt();
    if (childID == 0)
        return {0, 0};
    // The stored ID may belong to another sport or to a preconfigured row, so it serves only to
    // fetch the name. If ID 12 is "Bench" and the sport's own "Bench" has ID 340 in log 7, the
    // result is {7, 340}.
    const Recordset skillRow = EntityRow::database().openRecordset(
        QStringLiteral("SELECT SkillDescription FROM Skills WHERE SkillID = ?"), {childID});
    if (skillRow.eof())
        return {0, 0};
    SkillClass *skill = sportSkill(sport, text(skillRow, QStringLiteral("SkillDescription")));
    // Parent and child are set together or not at all, so a log template without its log counts as
    // no source.
    if (!skill || !skill->Log)
        return {0, 0};
    return {skill->Log->ID, skill->ID};
}

// A preconfigured template (the source read with `preconfigured`) of raw
// results ranks the way its log templates in the sport are better; a coach's
// own template copied from elsewhere keeps the order it was given.
void copyInto(ComponentClass &copy, SportClass &sport, const Recordset &rs, Caller caller,
              bool preconfigured)
{
    // Builds the column name: c("Mode") reads "ComponentMode".
    const auto c = [](const char *name) -> QString {
        return QStringLiteral("Component") + QLatin1String(name);
    };
    // Worked out before the edit, and not a mere lookup: it can add a log template to the sport.
    const auto [parentID, childID] = singleSource(sport, rs);
    copy.Edit({.RecalcNeeded = flag(rs, c("RecalcNeeded")),
               .Mode = whole(rs, c("Mode")),
               .Source = whole(rs, c("Source")),
               .SourceParentID = parentID,
               .SourceChildID = childID,
               .SourceType = whole(rs, c("SourceType")),
               .TimeFrame = whole(rs, c("TimeFrame")),
               .TheDate = date(rs, c("Date")),
               .BeginDate = date(rs, c("BeginDate")),
               .EndDate = date(rs, c("EndDate")),
               .PreviousType = whole(rs, c("PreviousType")),
               .PreviousValue = number(rs, c("PreviousValue")),
               .CalculationType = whole(rs, c("CalculationType")),
               .Formula = text(rs, c("Formula")),
               .ResultSort = whole(rs, c("ResultSort")),
               .ResultTie = whole(rs, c("ResultTie")),
               .ResultDecimalPlaces = whole(rs, c("ResultDecimalPlaces")),
               .ResultRoundingType = whole(rs, c("ResultRoundingType")),
               .ResultRoundingMultiple = number(rs, c("ResultRoundingMultiple"))});
    // Rows count from 1, both in the column names and in EditRow.
    for (int n = 1; n <= ComponentClass::RowLimit; ++n) {
        ComponentRow row = ReadComponentRow(rs, n);
        // Each row is matched by its stored source name, since the IDs read with it need not
        // belong to this sport.
        const QString name = text(rs, QStringLiteral("ComponentSourceName%1").arg(n));
        if (name.isEmpty()) {
            // A row that names no source is switched off for both callers, whatever its stored
            // flag says.
            row.RowActive = false;
        } else if (SkillClass *skill = sport.FindSkill(name)) {
            // Both IDs now point into this sport. Only a preset box forces the row active; a
            // report tag leaves the flag as read.
            row.SourceParentID = skill->Log ? skill->Log->ID : 0;
            row.SourceChildID = skill->ID;
            if (caller == Caller::PresetBox)
                row.RowActive = true;
        } else if (SkillClass *made = CreatePreconfiguredSkill(EntityRow::database(), sport, name,
                                                               AssistantLogs::MyLogs)) {
            // A log template made just now sets the IDs only; the row keeps its stored flag for
            // both callers.
            row.SourceParentID = made->Log ? made->Log->ID : 0;
            row.SourceChildID = made->ID;
        } else if (caller == Caller::ReportTag) {
            row.RowActive = false;
        }
        // Inactive rows are written as well, so the copy holds the outcome for each row number.
        copy.EditRow(n, row);
    }
    if (!preconfigured)
        return;
    // RawValueResultSort is given the copy itself, so it can be asked only after the rows point at
    // the sport's log templates. No answer leaves the stored order alone, and an equal one saves
    // the edit.
    if (const std::optional<qint16> sort = RawValueResultSort(sport, copy);
        sort && *sort != copy.ResultSort)
        copy.Edit({.ResultSort = *sort});
}

void information(const QString &title, const QString &text)
{
    Global().prompter().information(title, text);
}

} // namespace

// Add runs only when Find has no match, so calling this again for the same name is meant to reuse
// the group instead of doubling it.
RankingClass &Group(SportClass &sport, const QString &name)
{
    if (RankingClass *ranking = sport.Rankings().Find(name))
        return *ranking;
    return sport.Rankings().Add(name, 0, true, true);
}

void Create(SportClass &sport, const SetupChoices &choices)
{
    // The group is fetched only when there is an own ranking to put in it, so "My Rankings" is not
    // created for nothing.
    if (!choices.Rankings.isEmpty()) {
        RankingClass &myRankings = Group(sport, MyRankings);
        // Entries past OwnRankingLimit are ignored.
        for (const SetupChoices::OwnRanking &own :
             choices.Rankings.mid(0, SetupChoices::OwnRankingLimit)) {
            // Only "My Rankings" is searched, so a template of that name in another group does not
            // stop this one.
            if (myRankings.Components().Find(own.Name))
                continue;
            ComponentClass &component = myRankings.Components().Add(own.Name, 0, true);
            // Method 1 adds up the raw results. With other methods each row is ranked first
            // (RankIt) and the ranks are summed.
            const bool sumTests = own.Method == 1;
            // The rows of the log templates found; a name the sport lacks
            // leaves its row as Add made it.
            std::array<ComponentRow, ComponentClass::RowLimit> rows{};
            // Keeps the place of each name: if the list is "Bench,Foo,Squat" and the sport lacks
            // "Foo", rows 1 and 3 are filled and row 2 is not edited.
            std::array<bool, ComponentClass::RowLimit> found{};
            const QStringList pieces = own.Logs.split(QLatin1Char(','));
            // Names beyond RowLimit are dropped, which also keeps j inside both arrays.
            for (int j = 0; j < pieces.size() && j < ComponentClass::RowLimit; ++j) {
                const SkillClass *skill = sport.FindSkill(pieces[j]);
                if (!skill)
                    continue;
                // Marked only once the log template is known to exist; the loop that writes the
                // rows relies on it.
                found[std::size_t(j)] = true;
                rows[std::size_t(j)] = {.RowActive = true,
                                        .Source = ComponentClass::LogTemplateSource,
                                        .SourceParentID = skill->Log ? skill->Log->ID : 0,
                                        .SourceChildID = skill->ID,
                                        .SourceType = 1,
                                        .TimeFrame = 1,
                                        .TheDate = Today(),
                                        .BeginDate = Today(),
                                        .EndDate = Today(),
                                        .PreviousType = 0,
                                        .PreviousValue = 0,
                                        .RankIt = !sumTests,
                                        .Reverse = false};
            }
            // Computed from its rows, as the ranking template dialog makes
            // one; a sum of tests that are all better when less (times) ranks
            // the lowest sum first.
            const qint16 sort = RawValueResultSort(sport, ComponentClass::SumOfRows, rows)
                                    .value_or(qint16(sumTests ? 1 : 2));
            // When RawValueResultSort has no answer, the sort is 1 for summed tests and 2 for
            // ranked rows. It is worked out from the local array because the component's own rows
            // are not written yet.
            component.Edit({.Mode = ComponentClass::RowsMode,
                            .CalculationType = ComponentClass::SumOfRows,
                            .ResultSort = sort,
                            .ResultTie = 1,
                            .ResultDecimalPlaces = 0,
                            .ResultRoundingType = 0,
                            .ResultRoundingMultiple = 0});
            // The array counts from 0 and EditRow from 1, so rows[0] becomes row 1.
            for (int j = 0; j < ComponentClass::RowLimit; ++j)
                if (found[std::size_t(j)])
                    component.EditRow(j + 1, rows[std::size_t(j)]);
        }
    }
    // This pass follows the own rankings and checks the whole sport, so an own ranking just made
    // under a preset's name already counts as present.
    MakeTickedPresets(
        AssistantPresets::RankingBoxes(), choices.RankingBoxes,
        [&sport](const QString &name) { return sport.FindComponent(name) != nullptr; },
        [&sport](const QString &groupName, const QString &name) {
            RankingClass &group = Group(sport, groupName);
            // A ComponentRankingID of 0 marks a preconfigured template; among several of the same
            // name the lowest ComponentID is used.
            const Recordset rs = EntityRow::database().openRecordset(
                QStringLiteral("SELECT * FROM Components WHERE ComponentRankingID = 0 AND "
                               "ComponentDescription = ? ORDER BY ComponentID"),
                {name});
            if (rs.eof()) {
                information(QStringLiteral("Assistant Error"),
                            QStringLiteral("The assistant could not find a source record for "
                                           "Ranking template ") +
                                name);
                // Leaves this box only, before an empty template has been added to the group.
                return;
            }
            // The query admits preconfigured rows only, hence the fixed true, which lets copyInto
            // correct the result order.
            copyInto(group.Components().Add(name, 0, true), sport, rs, Caller::PresetBox, true);
        });
}

void CreateForTags(SportClass &sport, const QString &reportName, const QStringList &bodies)
{
    // Created once per call, outside the loop, so that one question can cover all tags of the
    // section.
    MissingTemplatesQuestion question(QStringLiteral("Missing Rankings"),
                                      QStringLiteral("rankings"), reportName);
    for (const QString &body : bodies) {
        // A tag that already resolves to a template needs nothing, and the user is not asked about
        // it.
        if (TaggedTemplates::component(sport, body))
            continue;
        // The name ends at the first "," or "$", whichever comes first: "Bench$2,5" gives "Bench".
        const QString name = body.section(QLatin1Char(','), 0, 0).section(QLatin1Char('$'), 0, 0);
        // Also catches a template made for an earlier tag in this list, so two tags with one name
        // make one template.
        if (name.isEmpty() || sport.FindComponent(name))
            continue;
        // Asked only after the checks above, so no question appears when nothing is missing.
        if (!question.create())
            continue;
        Database &db = EntityRow::database();
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM Components WHERE ComponentDescription = ? AND "
                           "ComponentRankingID = 0 ORDER BY ComponentGroupNumber, "
                           "ComponentDescription, ComponentID"),
            {name});
        // Remembered before rs may be replaced below: a template taken from elsewhere in the file
        // keeps its own result order in copyInto.
        const bool preconfigured = !rs.eof();
        // Second choice: any template of that name, whichever ranking it belongs to, the lowest
        // ComponentID first.
        if (!preconfigured)
            rs = db.openRecordset(QStringLiteral("SELECT * FROM Components WHERE "
                                                 "ComponentDescription = ? ORDER BY ComponentID"),
                                  {name});
        if (rs.eof()) {
            information(QStringLiteral("Ranking Template not found"),
                        QStringLiteral("One of the ranking templates needed by the report ") +
                            reportName + QStringLiteral(" could not be found.") + LineBreak +
                            LineBreak + QStringLiteral("The missing ranking template is ") + name +
                            QStringLiteral(".") + LineBreak + LineBreak +
                            QStringLiteral("You will need to create this ranking template "
                                           "manually after exiting the Assistant."));
            // Only this tag is given up; the remaining ones are still handled.
            continue;
        }
        // The template goes into the group named in its row, or into "My Rankings" when the row
        // names none or holds null.
        QString groupName = text(rs, QStringLiteral("ComponentGroupName"));
        if (groupName.isEmpty())
            groupName = MyRankings;
        copyInto(Group(sport, groupName).Components().Add(name, 0, true), sport, rs,
                 Caller::ReportTag, preconfigured);
    }
}

} // namespace AssistantRankings
