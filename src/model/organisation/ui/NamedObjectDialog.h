#pragma once

#include "commands/ui/StoringDialog.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The name dialogs of programs, sports and teams. The caller sets KeyID (0 for
// a new object, else the edited object's ID) and the current name, runs
// exec(), then reads CancelClicked and the name; the dialog changes nothing
// itself. OK refuses a name that another object of the same parent has (exact
// comparison; the edited object does not count); an empty name is accepted.
// Cancel with unsaved changes asks whether to save them.
class NamedObjectDialog : public StoringDialog
{
    Q_OBJECT

public:
    void setKeyID(int id) { m_keyID = id; }
    int KeyID() const { return m_keyID; }
    // False only after a successful OK.
    bool CancelClicked() const { return m_cancelClicked; }

    void reject() override;

protected:
    struct Texts
    {
        QString kind;      // "Program", "Sport", "Team": the titles and the message
        QString nameLabel; // "Program Name"
        QString newTitle;  // "New Training Program"
        QString editTitle; // "Edit Training Program"
    };
    NamedObjectDialog(const Texts &texts, QWidget *parent);

    // Where a dialog puts its own controls, below the name box.
    QVBoxLayout *extraArea() const { return m_extra; }
    QPushButton *cancelButton() const { return m_cmdCancel; }

    void setName(const QString &name) { m_name = name; }
    // The name after OK; empty after Cancel.
    const QString &name() const { return m_name; }

    // The ID of the first object of the parent with exactly that name, or 0.
    virtual int idOfNamed(const QString &name) const = 0;
    // Loading and OK of the dialog's own controls.
    virtual void loadOwnValues() {}
    virtual void acceptOwnValues() {}
    // Whether the dialog's own controls changed since loading.
    virtual bool ownValuesChanged() const { return false; }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    QString title() const;
    void ok();
    void cancel();

    Texts m_texts;
    int m_keyID = 0;
    QString m_name;
    bool m_cancelClicked = true;
    bool m_loaded = false;
    QString m_loadedName;
    QLineEdit *m_nameBox;
    QVBoxLayout *m_extra;
    QPushButton *m_cmdCancel;
};
