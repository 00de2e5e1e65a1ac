#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Last Name Check": for a name of three or more words, asks which words form
// the last name. The caller sets NameArray, runs exec() and reads Cancelled
// and SelectionIndex, the index of the word the last name begins with.
class frmCheckName : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckName(QWidget *parent = nullptr);

    void setNameArray(const QStringList &words);
    int SelectionIndex() const { return m_selectionIndex; }
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

private:
    void select();

    QListWidget *m_lstLastNames;
    int m_selectionIndex = 0;
    bool m_cancelled = true;
};
