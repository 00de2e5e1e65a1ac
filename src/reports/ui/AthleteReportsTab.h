#pragma once

#include <QWidget>

class PageZoomBar;
class PrintDocument;
class QPushButton;
class ReportThumbnails;

// The "Reports" tab of the athlete view: a thumbnail of every report template
// assigned to the current athlete, rendered for that athlete and sorted by
// name, one of them selected; below them the page and zoom bar
// (fraAthleteControls, shown only while one report is enlarged) and the
// buttons "View Report" (cmdViewAthleteCard) and "Print" (cmdPrintAthleteCard),
// whose clicks the pane commands handle.
class AthleteReportsTab final : public QWidget
{
    Q_OBJECT

public:
    explicit AthleteReportsTab(QWidget *parent = nullptr);

    // Rebuilds the thumbnails for Global().CurrentAthlete (with CurrentTeam),
    // selects the first and leaves the tab in thumbnail layout: the enlarged
    // mode ends, the bar hides and the view button reads "View Report".
    void RefreshAthleteWorkoutCards();

    // Enlarges the selected thumbnail to the viewport at AthleteZoom, hides the
    // others, stores its page count in AthletePageCount, shows page 1 and the
    // bar, sets AthleteReportEnlarged and captions the view button "View
    // Thumbnails". Nothing happens without a selected thumbnail.
    void showEnlarged();
    // Back to the thumbnails at their zoom; clears AthleteReportEnlarged, hides
    // the bar and captions the view button "View Report".
    void showThumbnails();
    bool isEnlarged() const;

    ReportThumbnails &thumbnails() const { return *m_thumbnails; }
    PageZoomBar &controls() const { return *m_controls; }
    QPushButton &viewButton() const { return *m_view; }
    QPushButton &printButton() const { return *m_print; }
    // The selected thumbnail's number (0: none) and its complete document.
    int selectedThumbnail() const;
    PrintDocument *selectedDocument() const;

private:
    ReportThumbnails *m_thumbnails;
    PageZoomBar *m_controls;
    QPushButton *m_view;
    QPushButton *m_print;
};
