#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The product window: artwork and version, either while the program starts
// ("Loading data..." over an empty progress bar, shown without blocking) or
// as About (an OK button, modal; Esc closes it too).
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Loading,
        About
    };

    explicit frmSplash(Mode mode, QWidget *parent = nullptr);

    // Shows the loading window without blocking and lets it paint.
    void showLoading();

    // "Version " and the program's version.
    static QString versionText();

private:
    QLabel *m_label1;
    QProgressBar *m_progressBar1;
    QPushButton *m_cmdOK;
};
