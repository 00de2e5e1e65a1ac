#include "model/rankings/ui/frmRanking.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Rankings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRanking::frmRanking(int keyID, const QString &rankingName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_keyID(keyID)
{
    setObjectName(QStringLiteral("frmRanking"));
    setWindowTitle(keyID != 0 ? QStringLiteral("Edit Ranking Group")
                              : QStringLiteral("New Ranking Group"));

    auto *label = new QLabel(QStringLiteral("Ranking Group Name"), this);
    m_txtRankingName = new QLineEdit(keyID != 0 ? rankingName : QString(), this);
    m_txtRankingName->setObjectName(QStringLiteral("txtRankingName"));
    m_txtRankingName->setMinimumWidth(280);
    label->setBuddy(m_txtRankingName);
    m_loadedText = m_txtRankingName->text();

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtRankingName);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmRanking::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmRanking::cancel);
}

void frmRanking::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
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
    if (m_txtRankingName->text() != m_loadedText) {
        const Prompter::Button answer = Global().prompter().question(
            QCoreApplication::applicationName(),
            QStringLiteral("The changes you made have not been saved.\r\n\r\nDo you want to save "
                           "them now?"),
            Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, Prompter::Yes);
        if (answer == Prompter::Cancel)
            return;
        if (answer == Prompter::Yes) {
            ok();
            return;
        }
    }
    m_rankingName.clear();
    m_cancelClicked = true;
    reject();
}
