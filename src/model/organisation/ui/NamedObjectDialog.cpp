/*
 * Builds a form around one name box, which derived dialogs extend through the extra area and the
 * virtual hooks. The first show runs load(), so the key ID and the name must be set before it.
 * ok() checks the box against idOfNamed() and closes with accept(). cancel(), which Escape also
 * reaches, asks about changes first, and reject() empties the name so that a caller finds nothing
 * to use.
 */
#include "model/organisation/ui/NamedObjectDialog.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/UnsavedChangesQuestion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NamedObjectDialog::NamedObjectDialog(const Texts &texts, QWidget *parent)
    : StoringDialog(parent, FixedDialogFlags), m_texts(texts)
{
    setWindowTitle(texts.kind);

    auto *label = new QLabel(texts.nameLabel, this);
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("txt") + texts.kind + QStringLiteral("Name"));
    m_nameBox->setMinimumWidth(TwipsToPixels(3600));
    label->setBuddy(m_nameBox);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(label);
    nameRow->addWidget(m_nameBox, 1);
    m_extra = new QVBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addLayout(m_extra);
    left->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    // The dialog follows its size hint, so controls that a derived class adds to m_extra later
    // enlarge it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NamedObjectDialog::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &NamedObjectDialog::cancel);
    ReturnPressesOnlyTheDefault(*this);
}

void NamedObjectDialog::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void NamedObjectDialog::load()
{
    m_loaded = true;
    m_cancelClicked = true;
    setWindowTitle(m_keyID != 0 ? m_texts.editTitle : m_texts.newTitle);
    m_nameBox->setText(m_keyID != 0 ? m_name : QString());
    loadOwnValues();
    m_loadedName = m_nameBox->text();
    m_nameBox->setFocus();
}

QString NamedObjectDialog::title() const
{
    return (m_keyID == 0 ? QStringLiteral("New ") : QStringLiteral("Edit ")) + m_texts.kind;
}

void NamedObjectDialog::ok()
{
    m_name = m_nameBox->text();
    const int found = idOfNamed(m_name);
    // Editing ID 7 and keeping its name finds 7 and passes; for a new object the key is 0, so
    // whichever ID is found refuses the name.
    if (found != 0 && found != m_keyID) {
        Global().prompter().information(
            title(), QStringLiteral("This %1 name is already in use.  Please use a different name.")
                         .arg(m_texts.kind.toLower()));
        return;
    }
    acceptOwnValues();
    m_cancelClicked = false;
    accept();
}

void NamedObjectDialog::cancel()
{
    // A successful ok() has already closed the dialog, so reject() must not follow it: it would
    // clear the accepted name.
    if (CancelGoesOn(m_nameBox->text() != m_loadedName || ownValuesChanged(), [this] { ok(); }))
        reject();
}

void NamedObjectDialog::reject()
{
    // Cancel and the close box end here.
    m_name.clear();
    m_cancelClicked = true;
    QDialog::reject();
}

void NamedObjectDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would answer Escape with reject() at once and skip the question in cancel().
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
