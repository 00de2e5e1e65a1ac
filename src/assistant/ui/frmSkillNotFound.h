#pragma once

#include "assistant/MissingLogHost.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QWidget;

// "Log Not Found": asks whether the log template a copied report names, which
// nothing can be copied from, is to be made from scratch (with a direction and
// a graph line colour) or left out. OK and Cancel hide it; the caller reads
// the results.
class frmSkillNotFound final : public QDialog
{
    Q_OBJECT

public:
    frmSkillNotFound(const QString &reportName, const QString &missingSkillName,
                     QWidget *parent = nullptr);

    MissingLogAnswer answer() const { return m_answer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok();
    void showColour(int position);

    MissingLogAnswer m_answer;
    QRadioButton *m_optCreate;
    QRadioButton *m_optLeave;
    QLabel *m_lblLeave;
    QRadioButton *m_optMore;
    QScrollBar *m_hscLineColor;
    QWidget *m_pnlLineColor;
    qint32 m_colour;
};
