#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QTableWidget;
class TeamClass;

// "Import CSV File": the file's rows in a grid, a field chosen for each
// column (recognised from the first line where it names one), rows marked to
// leave out, and Import Now, which creates the team's athletes row by row and
// marks and colours each row with its result. The window can be resized and
// opens at the size it last closed with; its columns show their texts whole.
class frmImportAthleteCSV : public QDialog
{
    Q_OBJECT

public:
    frmImportAthleteCSV(TeamClass &team, QWidget *parent = nullptr);

    // Reads the file and fills the grids; an empty text, or why it could not.
    QString load(const QString &path);

    QTableWidget *flxTop() const { return m_flxTop; }
    QTableWidget *flxAthletes() const { return m_flxAthletes; }
    QTableWidget *flxLeft() const { return m_flxLeft; }
    QComboBox *cboFieldName() const { return m_cboFieldName; }
    // The field code of each column.
    const QList<int> &codes() const { return m_codes; }

    // Closes the window, keeping its size for the next opening.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFieldList(int column);
    void fieldChosen(int entry);
    void toggleMark(int row);
    void importNow();
    void paintRow(int row, const QColor &colour, int badColumn);

    TeamClass &m_team;
    QTableWidget *m_flxTop = nullptr;
    QTableWidget *m_flxAthletes = nullptr;
    QTableWidget *m_flxLeft = nullptr;
    QComboBox *m_cboFieldName = nullptr;
    QList<QStringList> m_rows;
    QList<int> m_codes;
    int m_fieldColumn = -1;
};
