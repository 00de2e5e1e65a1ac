/*
 * Copies the chosen preconfigured reports into a sport and supplies the templates their tags need.
 * Preconfigured lists the reports on offer; Create takes the chosen IDs, adds a copy of each
 * report and then works page by page. The text of each copied page is scanned for log tags and
 * ranking tags, and what the sport lacks is made through offerMissingLogs and
 * AssistantRankings::CreateForTags. Templates made for one page are in the sport when the next is
 * scanned, so they are not offered again.
 */
#include "assistant/AssistantReports.h"

#include "assistant/AssistantLogs.h"
#include "assistant/AssistantRankings.h"
#include "assistant/MissingLogHost.h"
#include "assistant/MissingTemplatesQuestion.h"
#include "assistant/SetupChoices.h"
#include "common/GlobalState.h"
#include "common/LineShades.h"
#include "common/NullReaders.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/PreconfiguredSkill.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/reports/LogTag.h"
#include "model/reports/PageClass.h"
#include "model/reports/Pages.h"
#include "model/reports/TagList.h"
#include "model/reports/TaggedTemplates.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

namespace AssistantReports {

namespace {

const QString ReportError = QStringLiteral("Report Error");

void information(const QString &title, const QString &text)
{
    Global().prompter().information(title, text);
}

// The stored text a section's style draws, which its tags are read from.
QString scannedText(const PageClass &page)
{
    // Only the text of the current style counts: tags left in the page's other texts create
    // nothing. An unlisted style yields an empty text and so no tags.
    switch (page.CardStyle) {
    case PageClass::RichText:
        return page.SheetContents;
    case PageClass::Grid:
        return page.GridContents;
    case PageClass::Columnar:
        return page.QuickReportContents;
    default:
        return {};
    }
}

// The names from all logs of the sport, against which ParseLogTag reads a tag body.
QStringList skillNames(const SportClass &sport)
{
    QStringList names;
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &skill : log.Skills())
            names.append(skill.Description);
    return names;
}

// Makes the log template a tag names: from the preconfigured row of that
// name, else from any log template of that name (into "My Logs"), else as the
// user describes it in "Log Not Found".
void createMissingLog(SportClass &sport, const QString &name, const QString &reportName,
                      MissingLogHost &host)
{
    // The sources are tried from best to last, and the first that succeeds ends the search.
    if (CreatePreconfiguredSkill(EntityRow::database(), sport, name, AssistantLogs::MyLogs))
        return;
    // Not limited to a sport, so a log template of any sport in the file can serve; the lowest
    // SkillID wins.
    const Recordset any = EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM Skills WHERE SkillDescription = ? ORDER BY SkillID"), {name});
    if (!any.eof()) {
        AddSkillFromRow(FindOrAddLog(sport, AssistantLogs::MyLogs), name, any);
        return;
    }
    // The user is asked only when the file holds nothing under that name. Any answer but option 1
    // makes no template, and the tag stays without one.
    const MissingLogAnswer answer = host.askMissingLog(reportName, name);
    if (answer.OptionSelected != 1)
        return;
    SkillClass &skill = FindOrAddLog(sport, AssistantLogs::MyLogs).Skills().Add(name, 0, true);
    // The user picks one colour; the two average lines get shades derived from it.
    skill.Edit({.ImprovementDirection = answer.DirectionSelected,
                .LineColor = answer.ColorSelected,
                .TeamAvgLineColor = qint32(MakeTeamAvgLineColor(answer.ColorSelected)),
                .PositionAvgLineColor = qint32(MakePositionAvgLineColor(answer.ColorSelected))});
}

void offerMissingLogs(SportClass &sport, const QString &reportName, const QStringList &bodies,
                      MissingLogHost &host)
{
    // One question object per page, shared by all its log tags.
    MissingTemplatesQuestion question(QStringLiteral("Missing Logs"), QStringLiteral("logs"),
                                      reportName);
    for (const QString &body : bodies) {
        if (TaggedTemplates::skill(sport, body))
            continue;
        // The names are gathered anew for each tag, because an earlier tag may have just added a
        // log template.
        const LogTagReading reading = ParseLogTag(body, skillNames(sport));
        const QString name = reading.tag.SkillName;
        // A name the sport has by now, or none at all, is passed over before the question can
        // appear.
        if (name.isEmpty() || sport.FindSkill(name))
            continue;
        if (question.create())
            createMissingLog(sport, name, reportName, host);
    }
}

WorkoutCriteria criteriaOf(const Recordset &row)
{
    WorkoutCriteria criteria;
    // The columns count from 1: n = 0 reads WorkoutSortBy1 and WorkoutSelected1. A null column
    // becomes an empty text.
    for (int n = 0; n < WorkoutCriteria::Count; ++n) {
        criteria.SortBy[std::size_t(n)] =
            NullToDefault(row.value(QStringLiteral("WorkoutSortBy%1").arg(n + 1))).toString();
        criteria.Select[std::size_t(n)] =
            NullToDefault(row.value(QStringLiteral("WorkoutSelected%1").arg(n + 1))).toString();
    }
    return criteria;
}

} // namespace

QList<std::pair<int, QString>> Preconfigured()
{
    // A WorkoutSportID of 0 marks a preconfigured report. The ID as second sort key gives reports
    // of equal name a fixed order.
    Recordset rs = EntityRow::database().openRecordset(
        QStringLiteral("SELECT WorkoutID, WorkoutDescription FROM Workouts WHERE WorkoutSportID = "
                       "0 ORDER BY WorkoutDescription, WorkoutID"));
    QList<std::pair<int, QString>> reports;
    // Columns are read by position, so 0 and 1 depend on the order in the SELECT.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        reports.append({rs.value(0).toInt(), NullToDefault(rs.value(1)).toString()});
    return reports;
}

void Create(SportClass &sport, const SetupChoices &choices, MissingLogHost &missingLogs)
{
    for (const SetupChoices::Report &report : choices.Reports) {
        // The sport condition is repeated here, so an ID that belongs to a sport's own report is
        // not copied.
        const Recordset row = EntityRow::database().openRecordset(
            QStringLiteral("SELECT * FROM Workouts WHERE WorkoutID = ? AND WorkoutSportID = 0"),
            {report.WorkoutID});
        if (row.eof()) {
            information(ReportError, QStringLiteral("Report ") + report.Text +
                                         QStringLiteral(" could not be found in the "
                                                        "configuration database."));
            // A report that is gone is announced and skipped; the others are still copied.
            continue;
        }
        WorkoutClass &copy = sport.Workouts().Add(
            NullToDefault(row.value(QStringLiteral("WorkoutDescription"))).toString(), 0,
            criteriaOf(row), true);
        // A bare object with nothing but the ID set, used to reach the pages stored for the
        // preconfigured report.
        WorkoutClass sample;
        sample.ID = report.WorkoutID;
        const std::unique_ptr<Pages> pages = sample.PagesInOrder();
        if (pages->Count() == 0) {
            information(ReportError, QStringLiteral("Could not find any pages for report ") +
                                         report.Text + QStringLiteral("."));
            continue;
        }
        for (const PageClass &page : *pages) {
            // Pages past MaxPages are left out of the copy, and their tags are not scanned.
            if (copy.Pages().Count() >= Pages::MaxPages)
                break;
            const PageClass &section = copy.Pages().AddCopy(page);
            const QString text = scannedText(section);
            // Logs come before rankings: a ranking copied next looks up its log templates by name
            // and finds those just made, including ones the user described. In the other order
            // such a row would be set inactive.
            offerMissingLogs(sport, copy.Description, ListLogTags(text), missingLogs);
            AssistantRankings::CreateForTags(sport, copy.Description, ListRankingTags(text));
        }
    }
}

} // namespace AssistantReports
