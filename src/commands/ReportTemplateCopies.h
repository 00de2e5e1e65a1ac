#pragma once

#include "commands/CopyRequest.h"

#include <vector>

class CommandWindow;
class PageClass;
class SportClass;
class WorkoutClass;

// Copy and move of report templates, and the log and ranking templates that
// a copied report template's tags need in its new sport.
namespace ReportTemplateCopies {

// The template with its sort keys, selections and pages into the sport,
// under a copy-numbered name, as one transaction (administrators only). Then
// the log and ranking templates its pages name that the destination lacks are
// offered (once for all pages; page by page for a drop on a sport node). A
// move then deletes the source; a paste shows the current node afresh.
// Returns the copy, or none.
WorkoutClass *CopyReportTemplate(CommandWindow &window, WorkoutClass &source,
                                 SportClass &destination, const CopyRequest &request);

// Lists the log templates, then the ranking templates, that the pages' tags
// name, that the source sport has and the destination lacks, and asks for
// each kind ("Missing Logs", "Missing Rankings") whether to copy them there;
// on Yes creates them, with their groups where the destination has none. Each
// kind's creation is one transaction; an error is shown and takes back that
// kind's creation only. With listEachOnce a template named by several tags
// is listed once.
void OfferMissingLogsAndRankings(const std::vector<const PageClass *> &pages,
                                 const SportClass &source, SportClass &destination,
                                 bool listEachOnce);

// For the setup assistant: the template copied into the sport under a
// copy-numbered name together with every log and ranking template its pages
// name that the sport lacks (with their groups), without questions, as one
// transaction inside the caller's. Checks no access; raises on an error.
WorkoutClass &CopyWithNeededLogsAndRankings(const WorkoutClass &source, SportClass &destination);

} // namespace ReportTemplateCopies
