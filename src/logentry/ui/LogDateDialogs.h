#pragma once

#include <QDate>
#include <QDialog>

class LogDataGrid;
class QDateEdit;
class QListWidget;

// The small dialogs of the log date commands: a date picker starting at
// today, a list of the grid's dates, or both, with OK and Cancel.
class LogDateDialog : public QDialog
{
    Q_OBJECT

public:
    // The picked date, and the date of the chosen list entry (invalid when
    // none is chosen).
    QDate pickedDate() const;
    QDate chosenDate() const;

Q_SIGNALS:
    // A list entry was clicked: the editor highlights that date's column.
    void columnChosen(int column);

protected:
    LogDateDialog(const QString &caption, const QString &listLabel, const LogDataGrid *grid,
                  const QString &pickerLabel, QWidget *parent);
    // The checks of OK; true lets the dialog close.
    virtual bool accepts() { return true; }
    void accept() override;

    QListWidget *m_list = nullptr;
    QDateEdit *m_picker = nullptr;
};

// "New Log Entry": a date for a new column.
class frmNewDate : public LogDateDialog
{
    Q_OBJECT
public:
    explicit frmNewDate(QWidget *parent = nullptr);
    QDate NewDate() const { return pickedDate(); }
};

// "Edit Log Date": one of the grid's dates and the date it is to become.
class frmEditDate : public LogDateDialog
{
    Q_OBJECT
public:
    frmEditDate(const LogDataGrid &grid, QWidget *parent = nullptr);
    QDate OldDate() const { return chosenDate(); }
    QDate NewDate() const { return pickedDate(); }

protected:
    bool accepts() override;
};

// "Delete Log Date": one of the grid's dates.
class frmDeleteDate : public LogDateDialog
{
    Q_OBJECT
public:
    frmDeleteDate(const LogDataGrid &grid, QWidget *parent = nullptr);
    QDate DeleteDate() const { return chosenDate(); }

protected:
    bool accepts() override;
};
