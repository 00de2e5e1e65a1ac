#pragma once

#include "files/FileMaintenance.h"
#include "users/MasterLogin.h"
#include "files/ui/QtFileDialogs.h"

#include <QDialog>

class FileCommands;
class QPushButton;

// The File Maintenance window: compacts the open file or a chosen one and
// repairs a chosen file. It stays open after each command; "Done" closes it.
// Its file dialog keeps its folder while the window is open; tests give
// scripted dialogs instead.
class frmFileTools : public QDialog, private MasterLogin
{
    Q_OBJECT

public:
    explicit frmFileTools(FileCommands &commands, QWidget *parent = nullptr,
                          FileDialogs *dialogs = nullptr);

private:
    Answer ask() override;

    QtFileDialogs m_qtDialogs;
    FileMaintenance m_maintenance;
    QPushButton *m_cmdCompactCurrentFile;
};
