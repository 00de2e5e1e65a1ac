#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the name of a new position group; a name some position of the file
// already stands in is refused.
class frmNewGroup : public QDialog
{
    Q_OBJECT

public:
    explicit frmNewGroup(QWidget *parent = nullptr);

    // The accepted name, trimmed; unchanged by Cancel.
    const QString &GroupName() const { return m_groupName; }

private:
    void ok();

    QString m_groupName;
    QLineEdit *m_txtGroupName;
};
