#pragma once

#include <QGroupBox>

#include <memory>

class PageZoomBar;
class PrintDocument;
class PrintPreview;
class QPushButton;
class QTabWidget;
class ReportThumbnails;
class TeamClass;
class ViewGrid;
class ViewGridView;
struct TeamReportView;
struct TeamReportsFolderView;

// The team report frame ("fraCard"): a team's "Reports" folder as rows of
// report thumbnails, or one report assigned to the team as a document of a
// page per selected athlete with page and zoom controls, and the tab "Log
// Data Used On This Report" with the log values the report uses. Below them
// "Edit Log Entries...", "Print Page" and the print button.
class CardFrame : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int ReportsTab = 0;
    static constexpr int LogDataTab = 1;

    explicit CardFrame(QWidget *parent = nullptr);
    ~CardFrame() override;

    // The folder pane: a thumbnail per report, each drawn once for the team's
    // first athlete at 15 %; the first one selected. A double-click on a
    // thumbnail edits its report (the pane commands connect it).
    void showFolder(const TeamReportsFolderView &view, TeamClass &team);
    // One report: the document drawn at the team report zoom, its page count
    // in Global(), page 1 shown; the Log Data grid.
    void showReport(const TeamReportView &view, TeamClass &team);

    // Draws the report of the selected thumbnail into the single report
    // preview (hidden in the folder pane), once for each athlete given, in
    // that order, for printing.
    void drawSelectedReport(TeamClass &team, const QList<int> &athleteIDs);

    // The single report preview and its document.
    PrintPreview &reportPreview() const { return *m_vspCard; }
    PrintDocument &reportDocument() const { return *m_document; }
    // Writes "Page n of m" for the page the preview shows.
    void showPageCaption();
    PageZoomBar &controls() const { return *m_controls; }
    int currentTab() const;
    const ViewGrid &logData() const;

    // The thumbnails of the folder pane (vsvCards), numbered from 1.
    ReportThumbnails &thumbnails() const { return *m_vsvCards; }
    // The report template ID the selected thumbnail shows; 0 when none.
    int selectedWorkoutID() const;

private:
    // The Reports tab of the folder pane or of one report, captioned.
    void showPane(bool folder, const QString &caption);
    void tabChanged(int tab);
    void drawReport(TeamClass &team, const QList<int> &athleteIDs, const QList<int> &workoutIDs,
                    int zoom, int onlyWorkoutID);

    QTabWidget *m_tabCard;
    PrintPreview *m_vspCard;
    ReportThumbnails *m_vsvCards;
    ViewGridView *m_flxCard;
    PageZoomBar *m_controls;
    QPushButton *m_editLogEntries;
    QPushButton *m_printPage;
    QPushButton *m_printCards;
    std::unique_ptr<PrintDocument> m_document;
};
