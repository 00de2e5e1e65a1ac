#pragma once

#include <QGroupBox>

class PageZoomBar;
class PrintDocument;
class PrintPreview;
class QPushButton;
class ReportThumbnails;

// The detail frame fraWorkout: a sport's report templates as thumbnails in
// rows (vsvWorkouts), or one report template's pages (vspWorkout) with the
// page and zoom bar (fraWorkoutControls), and the buttons New, Delete, Edit
// and Print, whose clicks the pane commands handle.
class WorkoutFrame final : public QGroupBox
{
    Q_OBJECT

public:
    explicit WorkoutFrame(QWidget *parent = nullptr);

    // The report templates folder view of Global().CurrentSport: rebuilds and
    // draws the thumbnails only when RefreshWorkoutThumbnails is set (and
    // clears it), then selects thumbnail 1.
    void Process_NT_WorkoutAnchor();
    // The report template view of Global().CurrentWorkout: its pages at
    // WorkoutZoom, WorkoutPageCount counted, page 1 shown.
    void Process_NT_Workout();

    // True in the folder view (the thumbnails show), false in the template view.
    bool showsThumbnails() const;
    // What the commands act on: the selected thumbnail's report template in
    // the folder view, the shown one in the template view (0: none).
    int workoutID() const;
    // The document of that report template (none without one).
    PrintDocument *shownDocument() const;

    ReportThumbnails &thumbnails() const { return *m_thumbnails; }
    PrintPreview &pageView() const { return *m_pageView; }
    PageZoomBar &controls() const { return *m_controls; }
    QPushButton &newButton() const { return *m_new; }
    QPushButton &deleteButton() const { return *m_delete; }
    QPushButton &editButton() const { return *m_edit; }
    QPushButton &printButton() const { return *m_print; }

private:
    void focusTree() const;

    ReportThumbnails *m_thumbnails;
    PrintPreview *m_pageView;
    PrintDocument *m_pageDocument;
    PageZoomBar *m_controls;
    QPushButton *m_new;
    QPushButton *m_delete;
    QPushButton *m_edit;
    QPushButton *m_print;
    int m_workoutID = 0;
};
