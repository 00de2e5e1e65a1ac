#pragma once

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A small modal question of what to take from a view: a caption, a row of
// choice buttons and "Cancel". A choice button records its choice and hides
// the dialog; "Cancel", Esc and the close box hide it as cancelled. The
// results stay for the next showing, so the caller reads them once hidden.
class SelectionDialog : public QDialog
{
    Q_OBJECT

public:
    // True when the last showing was cancelled; false after a choice.
    bool Cancel = false;

    void reject() override;

protected:
    SelectionDialog(const QString &title, const QString &question, QWidget *parent);
    // Adds a choice button before "Cancel"; a click runs choose, then hides.
    void addChoice(const char *name, const QString &caption, std::function<void()> choose);
    // Adds the "Cancel" button; called after the last choice.
    void addCancel();
    QVBoxLayout &rows() const { return *m_rows; }

private:
    QVBoxLayout *m_rows;
    QHBoxLayout *m_buttons;
};
