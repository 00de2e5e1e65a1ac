#pragma once

#include <QList>
#include <QString>

class SportClass;
class TeamClass;

// One thumbnail of a team's "Reports" folder: the report template it shows.
struct TeamReportThumbnail
{
    int workoutID = 0;
    QString name;
    bool operator==(const TeamReportThumbnail &) const = default;
};

// What a team's "Reports" folder pane shows: its caption, a thumbnail per
// report template of the team's first athlete in the order of their names, and
// the renderer's work list.
struct TeamReportsFolderView
{
    QString caption;
    QList<TeamReportThumbnail> thumbnails;
    // Every card of the team's athletes whose report has a thumbnail, sorted
    // by report name (athletes in team order within one report), so that the
    // r-th report of the list is the r-th thumbnail's.
    QList<int> athleteIDs;
    QList<int> workoutIDs;
};

TeamReportsFolderView BuildTeamReportsFolderView(const SportClass &sport, const TeamClass &team);
