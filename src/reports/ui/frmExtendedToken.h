#pragma once

#include <QDialog>

class Database;
class QLabel;
class QListWidget;

// "Special Tags": picks one special tag from the rows of the Tokens table,
// listed by description in their TokenOrder. The caller sets KeyID (the
// TokenID to preselect, 0 for none), shows it modally and reads
// CancelClicked, KeyID and TokenTag; it adds the angle brackets itself.
class frmExtendedToken final : public QDialog
{
    Q_OBJECT

public:
    explicit frmExtendedToken(Database &db, QWidget *parent = nullptr);

    int KeyID = 0; // in: the row to preselect; out: the chosen row, 0 after Cancel
    bool CancelClicked = false;
    QString TokenTag; // out, after OK

    // The chosen row's tag; "none selected" without a row, "Error - token
    // table empty" when the row is no longer in the table.
    QString BuildSpecialTagText() const;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void refresh();
    void ok();

    Database &m_db;
    QLabel *m_lblTokenText;
    QListWidget *m_lstTokens;
};
