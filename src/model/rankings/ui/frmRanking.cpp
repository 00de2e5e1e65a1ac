/*
 * Edits one name and reports it back through RankingName() and CancelClicked(). OK takes the text
 * and checks it against the current sport's groups; Cancel and a plain Escape share one path that
 * first looks for unsaved typing. Both ways set the result members before they close the dialog.
 */
#include "model/rankings/ui/frmRanking.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/UnsavedChangesQuestion.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Rankings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRanking::frmRanking(int keyID, const QString &rankingName, QWidget *parent)
    : StoringDialog(parent, FixedDialogFlags), m_keyID(keyID)
{
    setObjectName(QStringLiteral("frmRanking"));
    setWindowTitle(keyID != 0 ? QStringLiteral("Edit Ranking Group")
                              : QStringLiteral("New Ranking Group"));

    auto *label = new QLabel(QStringLiteral("Ranking Group Name"), this);
    m_txtRankingName = new QLineEdit(keyID != 0 ? rankingName : QString(), this);
    m_txtRankingName->setObjectName(QStringLiteral("txtRankingName"));
    m_txtRankingName->setMinimumWidth(280);
    label->setBuddy(m_txtRankingName);
    // Read back from the edit field, so a new group starts from the empty text whatever
    // rankingName was passed.
    m_loadedText = m_txtRankingName->text();

    const OkCancelButtons buttons(this);
    m_cmdCancel = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtRankingName);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, &frmRanking::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmRanking::cancel);
    ReturnPressesOnlyTheDefault(*this);
}

void frmRanking::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would call reject() on Escape and bypass cancel() with its check for unsaved
        // text.
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmRanking::ok()
{
    m_rankingName = m_txtRankingName->text();
    const SportClass *sport = Global().CurrentSport;
    const RankingClass *found = sport ? sport->Rankings().Find(m_rankingName) : nullptr;
    // Confirming group 7 under its own name finds ID 7 and passes; a match with another ID is
    // refused. With no current sport nothing is compared.
    if (found && found->ID != m_keyID) {
        Global().prompter().information(
            windowTitle(),
            QStringLiteral("This ranking group name is already in use.  Please use a different "
                           "name."));
        return;
    }
    m_cancelClicked = false;
    accept();
}

void frmRanking::cancel()
{
    // A false result must end here: ok() may already have stored a name, which the lines below
    // would clear.
    if (!CancelGoesOn(m_txtRankingName->text() != m_loadedText, [this] { ok(); }))
        return;
    m_rankingName.clear();
    m_cancelClicked = true;
    reject();
}
