#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMovie;
class QProgressBar;
class QPushButton;

// The tutorial window for the animated demos: the list of topics on the
// right, the place where a topic's animation plays on the left, with "Play",
// "Pause" and "Exit Demo". A topic whose animation cannot be read is
// reported and nothing plays.
class frmDemo : public QDialog
{
    Q_OBJECT

public:
    explicit frmDemo(QWidget *parent = nullptr);

    // Set before the window is shown: the demo to play first (empty for
    // none) and whether the window opens wide with the topic list.
    void setDemoPathFileName(const QString &path) { m_demoPathFileName = path; }
    QString DemoPathFileName() const { return m_demoPathFileName; }
    void setShowDemoList(bool show) { m_showDemoList = show; }

    // The folder of the demo files, and the file of a topic's item number.
    static QString demoFolder();
    static QString DemoFileName(int item);

    // Raises the progress bar by one, while an animation plays.
    void AdvanceProgress();
    // "Play" available again, "Pause" not: the animation stopped.
    void ShowStoppedState();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillDemoList();
    // A chosen topic; with `play` the animation starts at once.
    void chooseTopic(QListWidgetItem *item, bool play);
    // Loads the current demo file, or warns that it cannot be read.
    void loadDemo(bool askToContinue);
    void play();
    void pause();

    QString m_demoPathFileName;
    bool m_showDemoList = false;
    bool m_opened = false;
    QLabel *m_picture;
    QMovie *m_movie = nullptr;
    QProgressBar *m_prgDemo;
    QPushButton *m_cmdPlay;
    QPushButton *m_cmdPause;
    QListWidget *m_lstDemos;
};
