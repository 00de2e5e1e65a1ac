#pragma once

#include "model/organisation/ui/NamedObjectDialog.h"

class QComboBox;

// Names a training program (new, or the one whose ID is KeyID). The program
// type list stays hidden: a new program is of the first type, an edited one
// keeps its type (a program without a type becomes of the first).
class frmProgram : public NamedObjectDialog
{
    Q_OBJECT

public:
    explicit frmProgram(QWidget *parent = nullptr);

    void setProgramName(const QString &name) { setName(name); }
    QString ProgramName() const { return name(); }
    void setProgramType(qint16 type) { m_programType = type; }
    // The chosen type after OK; 0 after Cancel.
    qint16 ProgramType() const { return m_programType; }

    void reject() override;

protected:
    int idOfNamed(const QString &name) const override;
    void loadOwnValues() override;
    void acceptOwnValues() override;

private:
    qint16 m_programType = 0;
    QComboBox *m_cboProgramType;
};
