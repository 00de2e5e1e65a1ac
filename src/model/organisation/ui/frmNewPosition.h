#pragma once

#include "commands/ui/StoringDialog.h"

class PositionClass;
class QLineEdit;

// Names a new position of the current sport (KeyID 0) or renames the given
// one. A new name is stored without leading and trailing blanks, an edited one
// as typed; names are not checked.
class frmNewPosition : public StoringDialog
{
    Q_OBJECT

public:
    explicit frmNewPosition(QWidget *parent = nullptr);

    void setKeyID(int id) { m_keyID = id; }
    void setPosition(PositionClass *position) { m_position = position; }
    // The edited position, or the new one after OK; none after Cancel or a
    // failure.
    PositionClass *Position() const { return m_position; }
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool editing() const { return m_keyID != 0 && m_position; }
    void ok();
    // Stores the name as the dialog's OK accepted it.
    AnswerStored store();

    int m_keyID = 0;
    PositionClass *m_position = nullptr;
    bool m_cancelled = true;
    QLineEdit *m_txtPositionName;
};
