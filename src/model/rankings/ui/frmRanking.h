#pragma once

#include "commands/ui/StoringDialog.h"

class QLineEdit;
class QPushButton;

// Asks for a ranking group's name when a group is created (keyID 0) or
// renamed. It changes nothing itself: the caller reads RankingName and
// CancelClicked afterwards. A name another group of the current sport already
// has is refused.
class frmRanking : public StoringDialog
{
    Q_OBJECT

public:
    frmRanking(int keyID, const QString &rankingName, QWidget *parent = nullptr);

    int KeyID() const { return m_keyID; }
    // The typed name after OK; empty after Cancel.
    const QString &RankingName() const { return m_rankingName; }
    // False only after a successful OK.
    bool CancelClicked() const { return m_cancelClicked; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ok();
    void cancel();

    int m_keyID;
    QString m_rankingName;
    bool m_cancelClicked = true;
    QString m_loadedText;
    QLineEdit *m_txtRankingName;
    QPushButton *m_cmdCancel;
};
