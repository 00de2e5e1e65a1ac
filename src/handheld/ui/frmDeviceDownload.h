#pragma once

#include <QDialog>

class ProgressPanel;
class QPushButton;

// "Download To Mobile Device": sends the athletes and History values of the
// selected root, training program, sport or team to the handheld.
class frmDeviceDownload : public QDialog
{
    Q_OBJECT

public:
    explicit frmDeviceDownload(QWidget *parent = nullptr);

    void download();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *m_cmdDownload = nullptr;
    ProgressPanel *m_progress = nullptr;
    bool m_busy = false;
};
