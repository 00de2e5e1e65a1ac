/*
 * Builds the category grids of a sport and of its Templates folder. Both views set the headings
 * first, then let one Sections object append rows, so the order of its calls is the order on
 * screen. Log groups, ranking groups, report templates and teams are all brought down to the same
 * form, a group with a list of members, and written by one method. The sport view adds the teams
 * after the sections that both views share.
 */
#include "views/SportView.h"

#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"
#include "views/ListCategories.h"
#include "views/ListViewFill.h"
#include "views/TeamAccess.h"

#include <vector>

namespace {

// Height factors of the section rows.
constexpr int Tall = 475;
// Tall is for a category with a single row group or none, Plain for the rows of fuller ones. Teams
// use Plain even when there is just one.
constexpr int Plain = 225;

// The name and ID of a log template, ranking template, report template or athlete, copied out so
// that one method can write them all.
struct Member
{
    QString name;
    int id;
};

// Appends category sections to a grid whose five columns must already be set: category, group,
// member, group ID and member ID. It keeps a reference to the grid, which therefore has to outlive
// it.
class Sections
{
public:
    Sections(ViewGrid &grid, double fontSize) : m_grid(grid), m_fontSize(fontSize) {}

    // One merged row for a category with nothing to list. Both IDs are "0", so the row names no
    // group and no member.
    void emptySection(const ListCategory &category)
    {
        const int row = ListGrid::addRow(m_grid);
        m_grid.setRowHeight(row, ListGrid::rowHeight(m_fontSize, Tall));
        m_grid.setMergeRow(row, true);
        m_grid.setText(row, 0, category.text);
        m_grid.setText(row, 1, category.none);
        m_grid.setText(row, 2, category.none);
        m_grid.setText(row, 3, QStringLiteral("0"));
        m_grid.setText(row, 4, QStringLiteral("0"));
    }

    // A group row of the given height factor with its members on it and on
    // further rows.
    void group(const ListCategory &category, const QString &name, const QString &id, int factor,
               const std::vector<Member> &members, const QString &noMembers)
    {
        int row = ListGrid::addRow(m_grid);
        // The height factor applies to the group's first row alone; further rows keep the height
        // addRow gives them.
        m_grid.setRowHeight(row, ListGrid::rowHeight(m_fontSize, factor));
        // Captures row by reference, so after a new row is added the same call writes the group's
        // cells there.
        const auto writeGroup = [&] {
            m_grid.setText(row, 0, category.text);
            m_grid.setText(row, 1, name);
            m_grid.setText(row, 3, id);
        };
        writeGroup();
        // A group without members still takes one row, with the category's text in the member
        // column and member ID "0".
        if (members.empty()) {
            m_grid.setText(row, 2, noMembers);
            m_grid.setText(row, 4, QStringLiteral("0"));
            return;
        }
        // The first member shares the row already added, so three members make three rows in all.
        // Category, group name and group ID are repeated on each of them.
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                row = ListGrid::addRow(m_grid);
                writeGroup();
            }
            m_grid.setText(row, 2, members[i].name);
            m_grid.setText(row, 4, QString::number(members[i].id));
        }
    }

    // Sections of groups with members: log groups, ranking groups.
    template <typename Groups, typename MembersOf>
    void groups(const ListCategory &category, const Groups &groups, MembersOf membersOf)
    {
        // membersOf returns the collection of one group. Its elements need a Description and an
        // ID, as do the groups themselves.
        if (groups.Count() == 0) {
            emptySection(category);
            return;
        }
        const int factor = groups.Count() == 1 ? Tall : Plain;
        for (const auto &g : groups) {
            std::vector<Member> members;
            for (const auto &member : membersOf(g))
                members.push_back({member.Description, member.ID});
            group(category, g.Description, QString::number(g.ID), factor, members,
                  category.noMembers);
        }
    }

    // Report templates have no groups. Each is passed as the one member of a group with a blank
    // name and ID "0", so the text for missing members is never needed and can be empty.
    void reportTemplates(const Workouts &workouts)
    {
        const ListCategory &category = ListCategories::ReportTemplates;
        if (workouts.Count() == 0) {
            emptySection(category);
            return;
        }
        const int factor = workouts.Count() == 1 ? Tall : Plain;
        for (const WorkoutClass &workout : workouts)
            group(category, QStringLiteral(" "), QStringLiteral("0"), factor,
                  {{workout.Description, workout.ID}}, QString());
    }

    void teams(const SportClass &sport, const TeamAccess &access)
    {
        const ListCategory &category = ListCategories::Teams;
        // Tells an empty section from a filled one after the access check, since a sport may have
        // teams of which none may be shown. Testing the number of teams would leave such a section
        // without a row.
        bool any = false;
        for (const TeamClass &team : sport.Teams()) {
            if (!access.mayShow(team))
                continue;
            any = true;
            std::vector<Member> members;
            for (const AthleteClass *athlete : team.AthletesByLastName())
                members.push_back({athlete->FullName(), athlete->ID});
            group(category, team.Description, QString::number(team.ID), Plain, members,
                  category.noMembers);
        }
        if (!any)
            emptySection(category);
    }

private:
    ViewGrid &m_grid;
    double m_fontSize;
};

// Writes the heading row and columns; the print codes give the printed table
// the same left alignment and proportions as the screen.
void setHeadings(ViewGrid &grid, const QString &groupHeading, const QString &memberHeading,
                 double fontSize)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The last two columns are default ones for the group and member IDs, which Sections writes to
    // columns 3 and 4.
    ListGrid::setColumns(grid,
                         {{QStringLiteral("Category"), left, 175, 0, 21750, true},
                          {groupHeading, left, 300, 0, 23000, true},
                          {memberHeading, left, 500, 0, 25000, false},
                          {},
                          {}},
                         fontSize);
}

void templateSections(Sections &sections, const SportClass &sport)
{
    // The lambdas name a reference as their return type, because without it they would return the
    // collection by value.
    sections.groups(ListCategories::LogGroups, sport.Logs(),
                    [](const LogClass &log) -> const Skills & { return log.Skills(); });
    sections.groups(
        ListCategories::RankingGroups, sport.Rankings(),
        [](const RankingClass &ranking) -> const Components & { return ranking.Components(); });
    sections.reportTemplates(sport.Workouts());
}

// The sport's categories under the procedure's name: the caption and buttons
// the sport and templates views share, and the grid by the fill.
ListView categoriesView(const char *procedure, const SportClass &sport,
                        const std::function<void(ViewGrid &)> &fill)
{
    return FillListView(QLatin1String(procedure), sport.Description + QStringLiteral(" Categories"),
                        {QStringLiteral("New Sport..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        fill);
}

} // namespace

ListView SportView(const SportClass &sport, const TeamAccess &access, double fontSize)
{
    return categoriesView("Process_NT_Sport", sport, [&](ViewGrid &grid) {
        // The columns have to exist before Sections writes its first row.
        setHeadings(grid, QStringLiteral("Group/Team"), QStringLiteral("Template/Athlete"),
                    fontSize);
        Sections sections(grid, fontSize);
        templateSections(sections, sport);
        sections.teams(sport, access);
    });
}

ListView TemplatesFolderView(const SportClass &sport, double fontSize)
{
    return categoriesView("Process_NT_TemplateAnchor", sport, [&](ViewGrid &grid) {
        setHeadings(grid, QStringLiteral("Group"), QStringLiteral("Template"), fontSize);
        Sections sections(grid, fontSize);
        templateSections(sections, sport);
    });
}
