#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class TeamClass;

// "Import Athletes": what file the athlete import expects, the choice of the
// file, and the review window over it.
class frmImportAthletes : public QDialog
{
    Q_OBJECT

public:
    frmImportAthletes(TeamClass &team, QWidget *parent = nullptr);

    // How the Browse button asks for a file; a test may replace it. An empty
    // name means the user cancelled.
    static std::function<QString(QWidget *parent)> &chooseFile();

private:
    void browse();
    void importFile();

    TeamClass &m_team;
    QLineEdit *m_txtCSVFileName = nullptr;
};
