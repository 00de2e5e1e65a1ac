#pragma once

#include "views/HistoryGraph.h"

#include <QGroupBox>
#include <QList>

#include <functional>

class AthleteClass;
class AthleteReportsTab;
class BookClass;
class LineGraphWidget;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class SheetClass;
class ViewGridView;

// The detail frame of an athlete ("fraAthlete"): the tabs "Logs" (the
// athlete's results in the chosen view, and the history graph below them),
// "Rankings" (the stored places and scores) and "Reports". It shows the
// current athlete of Global(); its buttons and double-clicks ask for the
// commands through its signals.
class AthleteFrame : public QGroupBox
{
    Q_OBJECT

public:
    enum Tab
    {
        LogsTab,
        RankingsTab,
        ReportsTab
    };

    explicit AthleteFrame(QWidget *parent = nullptr);

    // Shows the view for the current athlete: the option list's first
    // choice on the first showing, both grids filled, the cell last clicked
    // found again (by its text) and clicked, so that the graph shows its
    // lines, and the Rankings grid on its first row. The tab shown stays.
    void showAthlete();
    // Refills the Logs grid by the view option, the caption with it.
    void RefreshAthleteLogGrid();
    // Refills the Rankings grid, the caption with it.
    void RefreshAthleteRankingGrid();
    // The click action on the Logs grid's current cell: the cell is
    // remembered; on the "Logs", log group or log template cell of a data
    // row it is highlighted and the graph of all logs, the group or the
    // template is drawn. A click with Ctrl alone at the press adds the
    // group's or template's lines and keeps the highlights; any other
    // click replaces them.
    void logGridClicked();

    ViewGridView &logGrid() const { return *m_logs; }
    ViewGridView &rankingGrid() const { return *m_rankings; }
    LineGraphWidget &graph() const { return *m_graph; }
    QTabWidget &tabs() const { return *m_tabs; }
    QComboBox &viewOptions() const { return *m_viewOptions; }
    AthleteReportsTab &reportsTab() const { return *m_reports; }

    // The Logs grid's cell at the last click (0, 0 before any) and the book
    // and sheet of the data row last clicked (none before any, or when
    // their keys no longer find them).
    int AthleteLogRow() const { return m_logRow; }
    int AthleteLogCol() const { return m_logColumn; }
    BookClass *AthleteLogBook() const { return m_athleteLogBook; }
    SheetClass *AthleteLogSheet() const { return m_athleteLogSheet; }

    // Runs a handler of the user's input on the frame; an error it meets is
    // reported under the handler's name and ends it, as the view's own errors
    // end the view.
    static void reporting(const char *procedure, const std::function<void()> &handler);

Q_SIGNALS:
    // One of the three "Edit Athlete..." buttons.
    void editAthleteRequested();
    void editLogEntriesRequested();
    // A double-click on a cell of the grids (after the click action).
    void logCellDoubleClicked(int row, int column);
    void rankingCellDoubleClicked(int row, int column);
    void printLogsRequested();
    void printRankingsRequested();
    void printGraphRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLogsTab(QWidget &tab);
    void buildRankingsTab(QWidget &tab);
    void buildReportsTab();
    void tabChosen(int tab);
    void showCaption();
    void drawGraph(int column, bool adding);
    // Draws again what the graph shows, with the boxes as they stand.
    void redrawGraph();
    void restoreHighlights();
    void highlight(int row, int column);
    void showGraphMenu(const QPoint &position);

    QTabWidget *m_tabs;
    QComboBox *m_viewOptions = nullptr;
    ViewGridView *m_logs = nullptr;
    ViewGridView *m_rankings = nullptr;
    LineGraphWidget *m_graph = nullptr;
    QCheckBox *m_teamAverage = nullptr;
    QCheckBox *m_positionAverage = nullptr;
    QCheckBox *m_dataValues = nullptr;
    AthleteReportsTab *m_reports = nullptr;

    int m_logRow = 0;
    int m_logColumn = 0;
    Qt::KeyboardModifiers m_shift; // at the last press on the Logs grid
    BookClass *m_athleteLogBook = nullptr;
    SheetClass *m_athleteLogSheet = nullptr;
    // The athlete whose lines the graph shows, and the file it is of; 0 for
    // none.
    int m_graphAthleteID = 0;
    QString m_graphFile;
    // The drawings the graph shows, the first drawn afresh and the others
    // added with Ctrl: all logs, or a book or a sheet of the athlete.
    struct Drawing
    {
        bool allLogs = false;
        HistoryGraphOptions part;
    };
    QList<Drawing> m_drawn;
};
