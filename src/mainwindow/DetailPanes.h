#pragma once

#include <QWidget>

class ListPane;
class QComboBox;
class QGroupBox;
class QStackedWidget;
class ViewGrid;
class ViewGridView;

// The detail pane beside the navigation tree ("pctDetail"): the seven detail
// frames stacked on one another, of which at most one shows, filling the pane
// and following its size. The group list pane is one of them.
class DetailPanes : public QWidget
{
    Q_OBJECT

public:
    explicit DetailPanes(QWidget *parent = nullptr);

    // A frame by name ("fraLogsRankings", "fraWorkout", "fraLogTemplate",
    // "fraRankingTemplate", "fraAthlete", "fraQuickView", "fraCard").
    QGroupBox *frame(const QString &name) const;
    // The frame shown, or none.
    QGroupBox *shownFrame() const;
    // Shows that frame alone.
    void showFrame(QGroupBox &frame);
    // Hides every frame and the controls that views show only when they need
    // them, so that no view inherits another's: the pane is empty.
    void hideFrames();
    // Enables each command button that writes where its command accepts the
    // access level.
    void enableButtons(int accessLevel);

    ListPane &listPane() const { return *m_listPane; }
    // A grid of a frame by name ("flxLogsRankings", "flxQuickView", ...).
    ViewGridView *grid(const QString &name) const;
    QComboBox &athleteFilter() const;

    // The zoom labels of the three page views show the zooms of Global().
    void showZooms();

Q_SIGNALS:
    // A view is about to fill the frame, which alone shows.
    void frameShown(QGroupBox *frame);

private:
    void InitializeDetailPanes();
    QGroupBox *addFrame(const char *name, const QString &caption);
    void addFrame(QGroupBox *frame);

    QStackedWidget *m_stack;
    QWidget *m_empty;
    ListPane *m_listPane = nullptr;
    QList<QGroupBox *> m_frames;
};
