#pragma once

#include <QWidget>

class QGroupBox;
class QTableWidget;

// The detail pane beside the navigation tree: the seven detail frames, of
// which the views show at most one at a time, with their grids laid out as
// the views expect them. The shown frame fills the pane and follows its size.
class DetailPanes : public QWidget
{
    Q_OBJECT

public:
    explicit DetailPanes(QWidget *parent = nullptr);

    // A frame by name ("fraLogsRankings", "fraWorkout", "fraAthlete",
    // "fraLogTemplate", "fraRankingTemplate", "fraCard", "fraQuickView").
    QGroupBox *frame(const QString &name) const;
    void hideFrames();

private:
    void InitializeDetailPanes();
    QGroupBox *addFrame(const char *name, const QString &caption);

    QList<QGroupBox *> m_frames;
};
