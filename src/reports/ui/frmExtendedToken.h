#pragma once

#include "reports/ui/TagBuilderDialog.h"

class Database;
class QLabel;
class QListWidget;

// "Special Tags": picks one special tag from the rows of the Tokens table,
// listed by description in their TokenOrder. The caller sets KeyID (the
// TokenID to preselect, 0 for none), shows it modally and reads
// CancelClicked, KeyID and TokenTag; it adds the angle brackets itself.
class frmExtendedToken final : public TagBuilderDialog
{
    Q_OBJECT

public:
    explicit frmExtendedToken(Database &db, QWidget *parent = nullptr);

    QString TokenTag; // out, after OK

    // The chosen row's tag; "none selected" without a row, "Error - token
    // table empty" when the row is no longer in the table.
    QString BuildSpecialTagText() const;

private:
    void load() override;
    void refresh();
    void ok();

    Database &m_db;
    QLabel *m_lblTokenText;
    QListWidget *m_lstTokens;
};
