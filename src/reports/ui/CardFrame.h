#pragma once

#include <QGroupBox>

#include <memory>
#include <vector>

class PrintDocument;
class PrintPreview;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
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
    // first athlete at 15 %; the first one selected.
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
    int currentTab() const;
    const ViewGrid &logData() const;

    // The thumbnails, numbered from 1; 0 selects none.
    int thumbnailCount() const { return int(m_thumbnails.size()); }
    int selectedThumbnail() const { return m_selected; }
    void selectThumbnail(int number);
    // The report template ID the selected thumbnail shows; 0 when none.
    int selectedWorkoutID() const;
    // The document of thumbnail number (1-based).
    PrintDocument &thumbnailDocument(int number) const;

Q_SIGNALS:
    // A thumbnail was double-clicked (after the click that selected it).
    void thumbnailDoubleClicked(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Thumbnail;

    // The Reports tab of the folder pane or of one report, captioned.
    void showPane(bool folder, const QString &caption);
    void tabChanged(int tab);
    void drawReport(TeamClass &team, const QList<int> &athleteIDs, const QList<int> &workoutIDs,
                    int zoom, int onlyWorkoutID);
    void clearThumbnails();
    void layoutThumbnails();

    QTabWidget *m_tabCard;
    PrintPreview *m_vspCard;
    QScrollArea *m_vsvCards;
    QWidget *m_thumbnailArea;
    ViewGridView *m_flxCard;
    QWidget *m_controls;
    QLabel *m_pages;
    QLabel *m_zoom;
    QPushButton *m_editLogEntries;
    QPushButton *m_printPage;
    QPushButton *m_printCards;
    std::unique_ptr<PrintDocument> m_document;
    std::vector<std::unique_ptr<Thumbnail>> m_thumbnails;
    int m_selected = 0;
};
