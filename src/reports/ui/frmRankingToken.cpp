/*
 * Builds the body of a ranking tag from a chosen ranking template and a few options, and previews
 * it as the user works. load() puts the public inputs into the controls with m_loading held, then
 * calls follow() and refresh() once. Later changes run the same two: the first enables the
 * rounding for scores, the second previews BuildRankingTagText(). ok() calls that builder again
 * and stores the result with the chosen ID and scope. The radio button ids serve as the codes in
 * the tag, so they must keep their numbers.
 */
#include "reports/ui/frmRankingToken.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/RankingTag.h"
#include "rankingeditor/RankingTemplateCommands.h"
#include "reports/ui/RoundingChoice.h"
#include "reports/ui/TagBuilderParts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Creates the controls and checks the first button of each group before the signals are connected,
// so nothing is refreshed while the dialog is being built.
frmRankingToken::frmRankingToken(SportClass &sport, QWidget *parent)
    : TagBuilderDialog(parent), m_sport(sport)
{
    setObjectName(QStringLiteral("frmRankingToken"));
    setWindowTitle(QStringLiteral("Ranking Tags"));
    m_lblRankingText = TagBuilderParts::newPreview("lblRankingText", this);

    auto *fraRanking = new QGroupBox(QStringLiteral("Select a Ranking"), this);
    m_lstRankings = TagBuilderParts::newTemplateList("lstRankings", fraRanking);
    auto *cmdEditRanking = new QPushButton(QStringLiteral("Edit..."), fraRanking);
    cmdEditRanking->setObjectName(QStringLiteral("cmdEditRanking"));
    auto *ranking = new QHBoxLayout(fraRanking);
    ranking->addWidget(m_lstRankings, 1);
    ranking->addWidget(cmdEditRanking, 0, Qt::AlignTop);

    auto *fraType = new QGroupBox(QStringLiteral("Ranking Type"), this);
    // The ids 0 to 2 are the RankingType codes, used unchanged by load(), BuildRankingTagText()
    // and ok().
    m_scopes = new QButtonGroup(this);
    auto *type = new QVBoxLayout(fraType);
    type->addWidget(TagBuilderParts::addOption(*m_scopes, 0, "optTeamRank", "Team Rank", fraType));
    type->addWidget(
        TagBuilderParts::addOption(*m_scopes, 1, "optPositionRank", "Position Rank", fraType));
    type->addWidget(
        TagBuilderParts::addOption(*m_scopes, 2, "optSportRank", "Sport Rank", fraType));
    m_scopes->button(0)->setChecked(true);

    // These two buttons sit directly on the dialog, without a group box; the button group is what
    // makes them exclude each other.
    m_display = new QButtonGroup(this);
    auto *display = new QVBoxLayout;
    display->addWidget(
        TagBuilderParts::addOption(*m_display, 0, "optDisplayRank", "Display Rank", this));
    display->addWidget(
        TagBuilderParts::addOption(*m_display, 1, "optDisplayScore", "Display Score", this));
    m_display->button(0)->setChecked(true);
    auto *fraRounding = new QGroupBox(this);
    m_lblRounding = new QLabel(QStringLiteral("Rounding"), fraRounding);
    m_lblRounding->setObjectName(QStringLiteral("lblRounding"));
    m_rounding = new RoundingChoice(false, fraRounding);
    auto *rounding = new QVBoxLayout(fraRounding);
    rounding->addWidget(m_lblRounding);
    rounding->addWidget(m_rounding);
    display->addWidget(fraRounding);

    const OkCancelButtons buttons(this);
    auto *options = new QHBoxLayout;
    options->addWidget(fraType);
    options->addLayout(display);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblRankingText);
    layout->addWidget(fraRanking, 1);
    layout->addLayout(options);
    layout->addLayout(buttons.row);
    // Fixed at the size its contents need, whatever the fonts.
    m_lstRankings->setMinimumSize(TwipsToPixels(4500), TwipsToPixels(2400));
    // The layout keeps the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs after a change by the user. For radio buttons it comes twice for one choice, for the
    // button unchecked and for the one checked.
    const auto changed = [this] {
        if (m_loading)
            return;
        follow();
        refresh();
    };
    connect(m_lstRankings, &QListWidget::itemSelectionChanged, this, changed);
    connect(m_scopes, &QButtonGroup::idToggled, this, changed);
    connect(m_display, &QButtonGroup::idToggled, this, changed);
    connect(m_rounding, &RoundingChoice::changed, this, changed);
    // A double click does the same as the Edit button. The slot takes no item and works on the
    // selected row.
    connect(m_lstRankings, &QListWidget::itemDoubleClicked, this, &frmRankingToken::editRanking);
    connect(cmdEditRanking, &QPushButton::clicked, this, &frmRankingToken::editRanking);
    connect(buttons.ok, &QPushButton::clicked, this, &frmRankingToken::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmRankingToken::reject);
}

// Applies the inputs to the controls. The list is filled before KeyID is looked up in it, and
// m_loading keeps each step from previewing a half-set tag.
void frmRankingToken::load()
{
    m_loading = true;
    // The return type auto & passes the group's own components by reference; a plain auto would
    // make a copy.
    TagBuilderParts::fillTemplates(
        *m_lstRankings, m_sport.Rankings(),
        [](const RankingClass &group) -> auto & { return group.Components(); });
    TagBuilderParts::selectID(*m_lstRankings, KeyID);
    m_display->button(DisplayScore ? 1 : 0)->setChecked(true);
    m_rounding->setRounding(RoundingType, RoundingValue);
    // A scope outside 0 to 2 has no button and falls back to Team Rank: 5 checks button 0.
    m_scopes->button(RankingType >= 0 && RankingType <= 2 ? RankingType : 0)->setChecked(true);
    m_loading = false;
    follow();
    refresh();
}

// The rounding counts only for a score.
void frmRankingToken::follow()
{
    const bool score = m_display->checkedId() == 1;
    m_lblRounding->setEnabled(score);
    m_rounding->setEnabled(score);
}

// Only the preview gets the parentheses; RankingTag holds the body alone.
void frmRankingToken::refresh()
{
    TagBuilderParts::showTag(*m_lblRankingText, QStringLiteral("(("), BuildRankingTagText(),
                             QStringLiteral("))"));
}

// Works from the controls as they stand, so the preview and the result of ok() follow the same
// rules.
QString frmRankingToken::BuildRankingTagText() const
{
    const std::optional<int> componentID = TagBuilderParts::selectedID(*m_lstRankings);
    if (!componentID)
        return QStringLiteral("none selected");
    ParsedRankingTag tag;
    // The description is looked up on each call, so a template renamed in the editor appears under
    // its new name the next time a tag is built.
    if (const ComponentClass *component = m_sport.GetComponent(*componentID))
        tag.ComponentName = component->Description;
    tag.DisplayScore = m_display->checkedId() == 1;
    // For a rank the rounding fields keep their defaults, even if the disabled rounding controls
    // still hold a choice.
    if (tag.DisplayScore) {
        tag.RoundingType = qint16(m_rounding->type());
        tag.RoundingValue = m_rounding->multiple();
    }
    // With no button checked the id is -1, raised to 0, the team scope.
    tag.RankingType = qint16(std::max(m_scopes->checkedId(), 0));
    return WriteRankingTag(tag);
}

// The ranking template editor on the chosen template; its changes show in
// the next tag built.
void frmRankingToken::editRanking()
{
    const std::optional<int> componentID = TagBuilderParts::selectedID(*m_lstRankings);
    if (!componentID)
        return;
    // The component is looked up by ID and passed by reference, so the null check has to come
    // before it is dereferenced.
    if (ComponentClass *component = m_sport.GetComponent(*componentID))
        EditRankingTemplate(*component, this);
}

// Requires a selected ranking: without one it shows a message and returns with the dialog still
// open and KeyID, RankingTag and RankingType unchanged.
void frmRankingToken::ok()
{
    CancelClicked = false;
    const std::optional<int> componentID = TagBuilderParts::selectedID(*m_lstRankings);
    if (!componentID) {
        Global().prompter().question(QStringLiteral("Vantrel"),
                                     QStringLiteral("A ranking must be selected."),
                                     Prompter::Buttons::Ok, Prompter::Icon::None, Prompter::Ok);
        return;
    }
    KeyID = *componentID;
    RankingTag = BuildRankingTagText();
    RankingType = qint16(std::max(m_scopes->checkedId(), 0));
    accept();
}
