#pragma once

#include "handheld/ui/BusyDialog.h"

class ProgressPanel;
class QListWidget;
class QPushButton;

// "Upload from Mobile Device": lists the handheld's data files of the
// selected scope that hold results not yet in History, shows a file and the
// errors of its last merge, and merges all or the ticked ones.
class frmDeviceUpload : public BusyDialog
{
    Q_OBJECT

public:
    explicit frmDeviceUpload(QWidget *parent = nullptr);

    QListWidget *lstDeviceFiles() const { return m_list; }

    void refreshDeviceFiles();
    // index 0 "Upload All", 1 "Upload Selected".
    void upload(int index);
    void viewContents();
    void viewErrors();

private:
    void enableCommands(bool enabled);
    QString highlighted() const;

    QListWidget *m_list = nullptr;
    QPushButton *m_cmdUpload[2] = {};
    QPushButton *m_cmdViewContents = nullptr;
    QPushButton *m_cmdViewErrors = nullptr;
    ProgressPanel *m_progress = nullptr;
};
