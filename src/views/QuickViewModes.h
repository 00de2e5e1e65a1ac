#pragma once

#include "views/QuickViewSelection.h"

#include <utility>

class SkillClass;

// One run of a selection mode of the team log QuickView: the shared steps
// (finding the athlete of a row and the log template of a column, stacking
// graphs, drawing, highlighting) and the modes that use them.
class QuickViewModes
{
public:
    QuickViewModes(QuickViewState &state, QuickViewSelectionMemory &memory, QuickViewScene &scene,
                   int row, int column, int shift, bool userClick);

    void run(QuickViewAnalysis::Mode mode);

private:
    void logGroup();       // mode 1
    void logTemplate();    // mode 2
    void athleteAllLogs(); // mode 3
    void athleteOneLog();  // mode 4
    void cell();           // mode 5
    void wholeTeam();      // mode 6
    void wholeLogGroup();  // mode 7

    const AthleteClass *athleteOfRow(int row) const;
    int templateIDOfColumn(int column) const;
    const SkillClass *templateOfColumn(int column) const;
    const LogClass *logGroupOfColumn(int column) const;
    // The runs of adjacent columns of the clicked column's log template and
    // log group, found by their IDs.
    std::pair<int, int> templateRun() const;
    std::pair<int, int> logGroupRun() const;

    QuickGraphCall call(int graph, const AthleteClass &athlete) const;
    void draw(const AthleteClass &athlete, const QuickGraphCall &call);
    void restore();
    void highlight(int row, int column, qint64 colour);
    void highlightRow(int row);
    void highlightRun(int headingRow, std::pair<int, int> run);
    void highlightEverything();
    void compareBase(const AthleteClass &athlete);
    void compareOn(int k, const SkillClass &skill, const AthleteClass &athlete);

    QuickViewState &m_state;
    QuickViewSelectionMemory &m_memory;
    QuickViewScene &m_scene;
    int m_row;
    int m_column;
    int m_shift;
    bool m_userClick;
};
