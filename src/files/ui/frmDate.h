#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

// A borderless popup holding one date picker: Enter hands back the picked date,
// Esc cancels. The caller reads Cancelled() and ReturnedDate() once it hides.
class frmDate : public QDialog
{
    Q_OBJECT

public:
    explicit frmDate(QWidget *parent = nullptr);

    bool Cancelled() const { return m_cancelled; }
    QDate ReturnedDate() const { return m_returnedDate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDateEdit *m_dtpDate;
    bool m_cancelled = true;
    QDate m_returnedDate;
};
