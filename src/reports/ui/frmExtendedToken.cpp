/*
 * Lets the user pick one special tag from the token table and hands back its ID and text. load()
 * fills the list and preselects KeyID, each change of selection rebuilds the preview through
 * refresh(), and ok() stores the choice in KeyID and TokenTag. Preview and result both take their
 * text from BuildSpecialTagText(), which reads the row from the database by ID.
 */
#include "reports/ui/frmExtendedToken.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "model/reports/TokenRows.h"
#include "reports/ui/TagBuilderParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The database is kept by reference and queried on later selections too, so it must outlive the
// dialog.
frmExtendedToken::frmExtendedToken(Database &db, QWidget *parent)
    : TagBuilderDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmExtendedToken"));
    setWindowTitle(QStringLiteral("Special Tags"));
    m_lblTokenText = TagBuilderParts::newPreview("lblTokenText", this);
    auto *fraTokens = new QGroupBox(QStringLiteral("Select a Tag"), this);
    m_lstTokens = TagBuilderParts::newTemplateList("lstTokens", fraTokens);
    (new QVBoxLayout(fraTokens))->addWidget(m_lstTokens);
    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTokenText);
    layout->addWidget(fraTokens, 1);
    layout->addLayout(buttons.row);
    // Fixed at the size its contents need, whatever the fonts.
    m_lstTokens->setMinimumSize(TwipsToPixels(3600), TwipsToPixels(4200));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_lstTokens, &QListWidget::itemSelectionChanged, this, &frmExtendedToken::refresh);
    connect(buttons.ok, &QPushButton::clicked, this, &frmExtendedToken::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmExtendedToken::reject);
}

void frmExtendedToken::load()
{
    {
        // Clearing, filling and preselecting would otherwise each be able to trigger refresh() and
        // its database query. One call after the block brings the preview up to date.
        const QSignalBlocker quiet(m_lstTokens);
        m_lstTokens->clear();
        for (const TokenRow &row : TokenRows::all(m_db)) {
            auto *item = new QListWidgetItem(row.TokenDescription, m_lstTokens);
            // The list shows the description, while the ID stored with the item identifies the
            // row.
            item->setData(Qt::UserRole, row.TokenID);
        }
        // A KeyID of 0 means that there is no earlier choice to preselect.
        if (KeyID != 0)
            TagBuilderParts::selectID(*m_lstTokens, KeyID);
    }
    refresh();
}

void frmExtendedToken::refresh()
{
    TagBuilderParts::showTag(*m_lblTokenText, QStringLiteral("<<"), BuildSpecialTagText(),
                             QStringLiteral(">>"));
}

QString frmExtendedToken::BuildSpecialTagText() const
{
    const std::optional<int> tokenID = TagBuilderParts::selectedID(*m_lstTokens);
    // This text is meant for the preview; ok() returns before using it when nothing is selected.
    if (!tokenID)
        return QStringLiteral("none selected");
    const std::optional<TokenRow> row = TokenRows::byID(m_db, *tokenID);
    return row ? row->TokenTag : QStringLiteral("Error - token table empty");
}

void frmExtendedToken::ok()
{
    CancelClicked = false;
    const std::optional<int> tokenID = TagBuilderParts::selectedID(*m_lstTokens);
    // Without a selection the dialog stays open, and KeyID and TokenTag keep their values.
    if (!tokenID) {
        Global().prompter().question(QStringLiteral("Vantrel"),
                                     QStringLiteral("A token must be selected."),
                                     Prompter::Buttons::Ok, Prompter::Icon::None, Prompter::Ok);
        return;
    }
    KeyID = *tokenID;
    TokenTag = BuildSpecialTagText();
    accept();
}
