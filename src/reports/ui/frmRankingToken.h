#pragma once

#include "reports/ui/TagBuilderDialog.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QWidget;
class RoundingChoice;
class SportClass;

// "Ranking Tags": composes the body of a ranking tag from one ranking
// template of the sport: rank or score, the rounding of a score, and the rank
// within the team, position or sport. The caller sets the inputs (KeyID is a
// ComponentID; all of them are applied on every showing), shows it modally and
// reads CancelClicked, KeyID and RankingTag; it adds the parentheses itself.
class frmRankingToken final : public TagBuilderDialog
{
    Q_OBJECT

public:
    explicit frmRankingToken(SportClass &sport, QWidget *parent = nullptr);

    QString RankingTag; // out, after OK
    bool DisplayScore = false;
    qint16 RoundingType = 0; // 0 none, 1 nearest, 2 up, 3 down
    float RoundingValue = 0;
    // 0 team, 1 position, 2 sport rank; after OK the scope chosen, which the
    // next showing starts from unless the caller sets it.
    qint16 RankingType = 0;

    // The tag body the controls give now; "none selected" without a template.
    QString BuildRankingTagText() const;

private:
    void load() override;
    void follow();
    void refresh();
    void editRanking();
    void ok();

    SportClass &m_sport;
    QLabel *m_lblRankingText;
    QListWidget *m_lstRankings;
    QButtonGroup *m_scopes;  // 0 team, 1 position, 2 sport
    QButtonGroup *m_display; // 0 rank, 1 score
    QLabel *m_lblRounding;
    RoundingChoice *m_rounding;
    bool m_loading = false;
};
