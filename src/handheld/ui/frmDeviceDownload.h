#pragma once

#include "handheld/ui/BusyDialog.h"

class ProgressPanel;
class QPushButton;

// "Download To Mobile Device": sends the athletes and History values of the
// selected root, training program, sport or team to the handheld.
class frmDeviceDownload : public BusyDialog
{
    Q_OBJECT

public:
    explicit frmDeviceDownload(QWidget *parent = nullptr);

    void download();

private:
    QPushButton *m_cmdDownload = nullptr;
    ProgressPanel *m_progress = nullptr;
};
