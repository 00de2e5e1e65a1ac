/*
 * Adapts NamedObjectDialog to training programs by carrying the program type through a hidden
 * list. loadOwnValues selects the entry for the type and acceptOwnValues reads it back.
 */
#include "model/organisation/ui/frmProgram.h"

#include "common/GlobalState.h"
#include "model/organisation/Programs.h"

#include <QComboBox>
#include <QVBoxLayout>

frmProgram::frmProgram(QWidget *parent)
    : NamedObjectDialog({QStringLiteral("Program"), QStringLiteral("Program Name"),
                         QStringLiteral("New Training Program"),
                         QStringLiteral("Edit Training Program")},
                        parent)
{
    setObjectName(QStringLiteral("frmProgram"));
    m_cboProgramType = new QComboBox(this);
    m_cboProgramType->setObjectName(QStringLiteral("cboProgramType"));
    m_cboProgramType->addItem(QStringLiteral("Sports/Teams"), 1);
    m_cboProgramType->addItem(QStringLiteral("Training/Classes"), 2);
    m_cboProgramType->addItem(QStringLiteral("Activities/Groups"), 3);
    m_cboProgramType->hide(); // the user never sees or changes the type
    extraArea()->addWidget(m_cboProgramType);
}

// The answer 0 means that no program has the name; it is also the KeyID of a new program.
int frmProgram::idOfNamed(const QString &name) const
{
    const ProgramClass *found = Global().AllPrograms().Find(name);
    return found ? found->ID : 0;
}

void frmProgram::loadOwnValues()
{
    // The entries stand in type order, so the index is the type less one: type 3 gives index 2 and
    // is read back as 3. Type 0 gives index -1, no entry, which acceptOwnValues turns into type 1.
    m_cboProgramType->setCurrentIndex(KeyID() != 0 ? m_programType - 1 : 0);
}

void frmProgram::acceptOwnValues()
{
    const int index = m_cboProgramType->currentIndex();
    m_programType = qint16(index >= 0 ? m_cboProgramType->itemData(index).toInt() : 1);
}

void frmProgram::reject()
{
    m_programType = 0;
    NamedObjectDialog::reject();
}
