/*
 * Runs the dialog in which a ranking template is described: its source rows, scoring, order, ties
 * and positions. The constructor builds the panes, connects them, loads the definition and only
 * then takes a snapshot, which Cancel compares with the current state. The rows' log templates
 * determine which positions are offered, so each change of a template rebuilds that list. Two
 * flags, one for loading rows and one for changing position ticks, keep the program's own changes
 * from being handled as the user's. OK gathers the controls into a definition, has it checked and
 * keeps it only when nothing is refused.
 */
#include "rankingeditor/frmComponent.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/RoundingMultipleBox.h"
#include "common/ui/UnsavedChangesQuestion.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/logs/ui/frmPreconfiguredRankings.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentEntryChecks.h"
#include "model/rankings/ComponentPositions.h"
#include "model/rankings/PreconfiguredRanking.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/formula/FormulaText.h"
#include "rankingeditor/frmFormulaEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The row controls and the definition's rows are walked with the same index, so both need this
// many entries.
constexpr int RowCount = ComponentClass::RowLimit;

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QString checkText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Works on its own copy of the definition. A key ID of 0 means a new template, for which the
// definition passed in only supplies starting values.
frmComponent::frmComponent(RankingClass &ranking, int keyID, const ComponentDefinition &definition,
                           QWidget *parent)
    : StoringDialog(parent, FixedDialogFlags), m_ranking(ranking), m_keyID(keyID),
      m_definition(definition)
{
    setObjectName(QStringLiteral("frmComponent"));

    auto *intro = new QLabel(QStringLiteral("Describe your ranking below, or select from the list "
                                            "of pre-configured rankings"),
                             this);
    auto *nameLabel = new QLabel(QStringLiteral("Ranking Template Name"), this);
    m_txtComponentName = new QLineEdit(this);
    m_txtComponentName->setObjectName(QStringLiteral("txtComponentName"));
    m_txtComponentName->setMaxLength(50);
    nameLabel->setBuddy(m_txtComponentName);
    m_cmdPreconfigured = new QPushButton(QStringLiteral("Preconfigured Rankings..."), this);
    m_cmdPreconfigured->setObjectName(QStringLiteral("cmdPreconfigured"));
    auto *nameLine = new QHBoxLayout;
    nameLine->addWidget(nameLabel);
    nameLine->addWidget(m_txtComponentName, 1);
    nameLine->addWidget(m_cmdPreconfigured);

    auto *lower = new QHBoxLayout;
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(scoringPane());
    leftColumn->addWidget(orderPane());
    lower->addLayout(leftColumn, 1);
    lower->addWidget(positionsPane());

    const OkCancelButtons buttons(this);
    m_cmdCancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(intro);
    layout->addLayout(nameLine);
    layout->addWidget(rowsPane());
    layout->addLayout(lower);
    layout->addLayout(buttons.row);

    // The rows can be connected only now: their handlers reach into the position list as well as
    // the rows, and both panes have to exist.
    for (int row = 0; row < RowCount; ++row)
        wire(row);
    connect(m_cmdPreconfigured, &QPushButton::clicked, this, &frmComponent::pickPreconfigured);
    connect(buttons.ok, &QPushButton::clicked, this, &frmComponent::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmComponent::cancel);
    // These boxes get their text selected on entry, which eventFilter() takes care of.
    for (QObject *box :
         std::initializer_list<QObject *>{m_txtComponentName, m_txtComponentFormula,
                                          m_txtDecimalPlaces, m_cboRoundingMultiple->lineEdit()})
        box->installEventFilter(this);

    if (m_keyID != 0)
        loadEdit(m_definition);
    else
        loadNew();
    // Must come after loading. A snapshot taken earlier would make an untouched dialog look
    // changed on Cancel.
    m_loadedSnapshot = snapshot();
    ReturnPressesOnlyTheDefault(*this);
}

QWidget *frmComponent::rowsPane()
{
    auto *pane = new QWidget(this);
    auto *grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const char *headings[] = {"Row",        "Active", "Clr",       "Log",          "Type",
                              "Time Frame", "",       "Use Place", "Reverse Place"};
    for (int column = 0; column < 9; ++column)
        grid->addWidget(new QLabel(QLatin1String(headings[column]), pane), 0, column);
    // Keeps room for the widest case, the two pickers of "Between" at 1305 twips each, 2610
    // together, so that the grid need not widen when the time frame changes.
    grid->setColumnMinimumWidth(6, TwipsToPixels(2700));
    // Reserving up front keeps the rows in place while they are added. After wire() has run,
    // m_rows must not grow at all, because a handler holds a reference to its row.
    m_rows.reserve(RowCount);
    const SportClass *sport = m_ranking.Sport;
    for (int row = 0; row < RowCount; ++row) {
        m_rows.emplace_back(pane, grid, row);
        // Without a sport the log lists stay empty and the rows can still be shown.
        if (sport)
            m_rows.back().fillSources(*sport);
    }
    return pane;
}

QWidget *frmComponent::scoringPane()
{
    auto *frame = new QGroupBox(QStringLiteral("Scoring Calculation"), this);
    m_optCalculateSum = option(frame, "optCalculateSum", QStringLiteral("Sum All Active Rows"));
    m_optCalculateAverage =
        option(frame, "optCalculateAverage", QStringLiteral("Average All Active Rows"));
    m_optCalculateFormula = option(frame, "optCalculateFormula", QStringLiteral("Formula"));
    // Ticked before the signals are connected, so calculationChosen() does not run here. Both
    // loaders call it to set the formula box's state.
    m_optCalculateSum->setChecked(true);
    m_txtComponentFormula = new QPlainTextEdit(frame);
    m_txtComponentFormula->setObjectName(QStringLiteral("txtComponentFormula"));
    m_txtComponentFormula->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtComponentFormula->setFixedHeight(TwipsToPixels(900));
    auto *cmdFormulaEditor = new QPushButton(QStringLiteral("Formula Editor..."), frame);
    cmdFormulaEditor->setObjectName(QStringLiteral("cmdFormulaEditor"));

    const char *roundNames[] = {"optRoundNone", "optRoundNearest", "optRoundUp", "optRoundDown"};
    const char *roundCaptions[] = {"None", "Nearest", "Up", "Down"};
    auto *rounding = new QHBoxLayout;
    rounding->addWidget(new QLabel(QStringLiteral("Rounding"), frame));
    // Radio buttons with the same parent exclude each other. The rounding options share the frame
    // with the calculation options, so without a group of their own, choosing "Up" would untick
    // "Formula".
    auto *roundGroup = new QButtonGroup(frame);
    // The index of a button is its rounding type: 0 none, 1 nearest, 2 up, 3 down. Loading and
    // reading both rely on this order.
    for (int i = 0; i < 4; ++i) {
        m_optRound[i] = option(frame, roundNames[i], QLatin1String(roundCaptions[i]));
        roundGroup->addButton(m_optRound[i]);
        rounding->addWidget(m_optRound[i]);
    }
    m_cboRoundingMultiple = NewRoundingMultipleBox(frame);
    m_cboRoundingMultiple->setFixedWidth(TwipsToPixels(1000));
    rounding->addWidget(new QLabel(QStringLiteral("Multiple"), frame));
    rounding->addWidget(m_cboRoundingMultiple);
    rounding->addWidget(new QLabel(QStringLiteral("Decimal Places"), frame));
    m_txtDecimalPlaces = new QLineEdit(frame);
    m_txtDecimalPlaces->setObjectName(QStringLiteral("txtDecimalPlaces"));
    m_txtDecimalPlaces->setFixedWidth(TwipsToPixels(500));
    rounding->addWidget(m_txtDecimalPlaces);
    rounding->addStretch(1);

    auto *options = new QHBoxLayout;
    options->addWidget(m_optCalculateSum);
    options->addWidget(m_optCalculateAverage);
    options->addWidget(m_optCalculateFormula);
    options->addStretch(1);
    options->addWidget(cmdFormulaEditor);
    auto *column = new QVBoxLayout(frame);
    column->addLayout(options);
    column->addWidget(m_txtComponentFormula);
    column->addLayout(rounding);

    // One change of option sends two signals, one from the button released and one from the button
    // pressed. The handler only reads the current state, so running twice does no harm.
    for (QRadioButton *b : {m_optCalculateSum, m_optCalculateAverage, m_optCalculateFormula})
        connect(b, &QRadioButton::toggled, this, &frmComponent::calculationChosen);
    connect(cmdFormulaEditor, &QPushButton::clicked, this, &frmComponent::editFormula);
    return frame;
}

// Each pair of options sits in a group box of its own, which makes order and ties exclusive
// separately without button groups.
QWidget *frmComponent::orderPane()
{
    auto *pane = new QWidget(this);
    auto *line = new QHBoxLayout(pane);
    line->setContentsMargins(0, 0, 0, 0);
    auto *order = new QGroupBox(QStringLiteral("Ranking Order"), pane);
    m_optHighToLow =
        option(order, "optHighToLow", QStringLiteral("Rank Scores High to Low (descending)"));
    m_optLowToHigh =
        option(order, "optLowToHigh", QStringLiteral("Rank Scores Low to High (ascending)"));
    m_optHighToLow->setChecked(true);
    auto *orderColumn = new QVBoxLayout(order);
    orderColumn->addWidget(m_optHighToLow);
    orderColumn->addWidget(m_optLowToHigh);
    auto *ties = new QGroupBox(QStringLiteral("Ranking Ties"), pane);
    m_optBump = option(ties, "optBump", QStringLiteral("Bump tied places (example: 1 2 2 4)"));
    m_optNoBump =
        option(ties, "optNoBump", QStringLiteral("Don't bump tied places (example: 1 2 2 3)"));
    m_optBump->setChecked(true);
    auto *tieColumn = new QVBoxLayout(ties);
    tieColumn->addWidget(m_optBump);
    tieColumn->addWidget(m_optNoBump);
    line->addWidget(order);
    line->addWidget(ties);
    return pane;
}

QWidget *frmComponent::positionsPane()
{
    auto *frame = new QGroupBox(QStringLiteral("Positions (select all that apply)"), this);
    m_lstPositions = new QListWidget(frame);
    m_lstPositions->setObjectName(QStringLiteral("lstPositions"));
    m_lstPositions->setFixedWidth(TwipsToPixels(2600));
    auto *column = new QVBoxLayout(frame);
    column->addWidget(m_lstPositions);
    // This signal also comes when the code ticks an item, which is why such code sets
    // m_positionsChanging first.
    connect(m_lstPositions, &QListWidget::itemChanged, this, &frmComponent::positionChanged);
    return frame;
}

void frmComponent::wire(int row)
{
    SourceRowControls &r = m_rows[std::size_t(row)];
    // The row number is captured and looked up again at each call, while the time frame handler
    // below holds the row by reference.
    connect(r.cboComponentSources, &QComboBox::currentIndexChanged, this,
            [this, row] { sourceChosen(row); });
    connect(r.cboComponentTimeFrames, &QComboBox::currentIndexChanged, this,
            [&r] { r.showTimeFrameControls(); });
    connect(r.chkRowActive, &QCheckBox::toggled, this, &frmComponent::refreshPositionList);
    connect(r.cmdClearRow, &QPushButton::clicked, this, [this, row] { clearRow(row); });
    // Only the enabled state follows the place box. A tick in the reverse box stays when the place
    // box is cleared.
    connect(r.chkRankIt, &QCheckBox::toggled, r.chkReverse, &QCheckBox::setEnabled);
}

// Loading

void frmComponent::loadEdit(const ComponentDefinition &d)
{
    setWindowTitle(QStringLiteral("Edit Ranking Template"));
    m_txtComponentName->setText(d.Description);
    // A preconfigured ranking would overwrite the stored template's entries, so it is offered for
    // new templates only.
    m_cmdPreconfigured->setEnabled(false);
    showScoring(d);
    for (int row = 0; row < RowCount; ++row)
        showRow(row, d.Rows[std::size_t(row)]);
    // The order matters: the rows determine which positions are offered, and checkPositions() can
    // tick only items that are already in the list.
    refreshPositionList();
    checkPositions(d.PositionActive);
}

void frmComponent::loadNew()
{
    setWindowTitle(QStringLiteral("New Ranking Template"));
    m_cmdPreconfigured->setEnabled(true);
    // entries() later reads the mode from m_definition, since no control shows it.
    m_definition.Mode = ComponentClass::RowsMode;
    // The sum option is already ticked and sends no signal, so the formula box is disabled by this
    // call.
    calculationChosen();
    m_txtDecimalPlaces->setText(QStringLiteral("0"));
    m_optRound[ComponentClass::NoRounding]->setChecked(true);
    m_cboRoundingMultiple->setCurrentIndex(4);
    // Code 3 is "Months", the third item of that list. The list stays hidden until the time frame
    // "Previous" is chosen.
    for (SourceRowControls &r : m_rows)
        CodeList::select(r.cboPreviousTypes, 3);
    refreshPositionList();
    // An empty text ticks the entry for all positions.
    checkPositions(QString());
}

// Shows the scoring, order, tie and rounding values. A code outside the known ones leaves the
// option that is ticked at the moment, so the dialog never shows a group without a choice.
void frmComponent::showScoring(const ComponentDefinition &d)
{
    switch (d.CalculationType) {
    case ComponentClass::SumOfRows:
        m_optCalculateSum->setChecked(true);
        break;
    case ComponentClass::AverageOfRows:
        m_optCalculateAverage->setChecked(true);
        break;
    case ComponentClass::FormulaCalculation:
        m_optCalculateFormula->setChecked(true);
        break;
    default:
        break;
    }
    // Needed even after ticking an option: if it was ticked before, no signal was sent.
    calculationChosen();
    m_txtComponentFormula->setPlainText(d.Formula);
    if (d.ResultSort == 1)
        m_optHighToLow->setChecked(true);
    else if (d.ResultSort == 2)
        m_optLowToHigh->setChecked(true);
    if (d.ResultTie == 1)
        m_optBump->setChecked(true);
    else if (d.ResultTie == 2)
        m_optNoBump->setChecked(true);
    m_txtDecimalPlaces->setText(QString::number(d.ResultDecimalPlaces));
    // The type is used as an index into the four buttons, so the range has to be checked first.
    if (d.ResultRoundingType >= 0 && d.ResultRoundingType <= 3)
        m_optRound[d.ResultRoundingType]->setChecked(true);
    // Sets the text of the box and not an item, so a multiple missing from its list is shown too.
    m_cboRoundingMultiple->setEditText(FormulaNumberText(d.ResultRoundingMultiple));
}

void frmComponent::showRow(int row, const ComponentRow &v)
{
    SourceRowControls &r = m_rows[std::size_t(row)];
    r.chkRowActive->setChecked(v.RowActive);
    {
        // Choosing the stored template is no user choice: Active stays.
        const QScopedValueRollback loading(m_loading, true);
        // Going through -1 makes the row show no template when the stored one is no longer
        // offered, where select() alone would leave the earlier choice.
        r.cboComponentSources->setCurrentIndex(-1);
        CodeList::select(r.cboComponentSources, v.SourceChildID);
    }
    // Has to come last. Selecting the template runs sourceChosen(), which puts the type and time
    // frame back to their first items; the stored ones are then written over them.
    r.showSettings(v);
}

// Only adds ticks and removes none, so a caller with ticks to drop clears them first. The list
// must already hold its first item, which refreshPositionList() always creates.
void frmComponent::checkPositions(const QString &activeText)
{
    const QScopedValueRollback changing(m_positionsChanging, true);
    QStringList offered;
    // Item 0 is the entry for all positions, so the named ones start at 1.
    for (int i = 1; i < m_lstPositions->count(); ++i)
        offered.append(m_lstPositions->item(i)->text());
    const QStringList named = ComponentPositions::named(activeText, offered);
    // A blank text means that the template applies to all positions; entries() writes it the same
    // way.
    if (activeText.trimmed().isEmpty()) {
        m_lstPositions->item(0)->setCheckState(Qt::Checked);
        return;
    }
    for (int i = 1; i < m_lstPositions->count(); ++i)
        if (named.contains(m_lstPositions->item(i)->text()))
            m_lstPositions->item(i)->setCheckState(Qt::Checked);
}

// Row behaviour

void frmComponent::sourceChosen(int row)
{
    SourceRowControls &r = m_rows[std::size_t(row)];
    // A cleared selection sets no defaults. clearRow() resets the other lists and rebuilds the
    // positions itself.
    if (r.cboComponentSources->currentIndex() < 0)
        return;
    r.cboComponentTypes->setCurrentIndex(0);
    r.cboComponentTimeFrames->setCurrentIndex(0);
    // Picking a template by hand switches the row on. During loading the stored Active state has
    // to stand.
    if (!m_loading)
        r.chkRowActive->setChecked(true);
    refreshPositionList();
}

void frmComponent::clearRow(int row)
{
    SourceRowControls &r = m_rows[std::size_t(row)];
    // An active row is left untouched, so code that wants to clear one must untick it first.
    if (r.chkRowActive->isChecked()) {
        Global().prompter().information(QStringLiteral("Clear Row"),
                                        QStringLiteral("Can't clear this row because it is "
                                                       "active."));
        return;
    }
    // Dates, the "Previous" count and its unit keep their values; only the choices and the two
    // place boxes are reset.
    r.cboComponentSources->setCurrentIndex(-1);
    r.cboComponentTypes->setCurrentIndex(-1);
    r.cboComponentTimeFrames->setCurrentIndex(-1);
    r.chkRankIt->setChecked(false);
    r.chkReverse->setChecked(false);
    refreshPositionList();
}

void frmComponent::calculationChosen()
{
    m_txtComponentFormula->setEnabled(m_optCalculateFormula->isChecked());
}

// Rebuilds the positions from the rows' log templates. Checks made before
// stay on the positions that are still offered.
void frmComponent::refreshPositionList()
{
    // Ticking the new items would otherwise call positionChanged() in the middle of the rebuild.
    const QScopedValueRollback changing(m_positionsChanging, true);
    // Both this and the named ticks must be read before the list is cleared. The entry for all
    // positions is kept apart because checkedPositions() skips it.
    const bool allChecked =
        m_lstPositions->count() > 0 && m_lstPositions->item(0)->checkState() == Qt::Checked;
    const QStringList checked = checkedPositions();
    // Every row counts here, active or not, and a row without a template adds 0.
    QList<int> skillIDs;
    for (const SourceRowControls &r : m_rows)
        skillIDs.append(r.sourceID());
    const QStringList offered =
        m_ranking.Sport ? ComponentPositions::offered(*m_ranking.Sport, skillIDs) : QStringList();
    m_lstPositions->clear();
    // The entry for all positions has to be first, because the other methods find it by index 0. A
    // position that drops out loses its tick: if a template is swapped and then chosen again, its
    // positions return unticked unless another row still offered them.
    for (const QString &name : QStringList{ComponentPositions::AllPositions} + offered) {
        auto *item = new QListWidgetItem(name, m_lstPositions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    if (allChecked)
        m_lstPositions->item(0)->setCheckState(Qt::Checked);
}

void frmComponent::positionChanged(QListWidgetItem *item)
{
    // Only a new tick has consequences. Unticking changes nothing else, so the list can be left
    // without a tick.
    if (m_positionsChanging || item->checkState() != Qt::Checked)
        return;
    const QScopedValueRollback changing(m_positionsChanging, true);
    QListWidgetItem *all = m_lstPositions->item(0);
    // The entry for all positions and the named ones exclude each other: ticking it clears the
    // rest, and ticking a named one clears it.
    if (item == all) {
        for (int i = 1; i < m_lstPositions->count(); ++i)
            m_lstPositions->item(i)->setCheckState(Qt::Unchecked);
    } else {
        all->setCheckState(Qt::Unchecked);
    }
}

QStringList frmComponent::checkedPositions() const
{
    QStringList names;
    for (int i = 1; i < m_lstPositions->count(); ++i)
        if (m_lstPositions->item(i)->checkState() == Qt::Checked)
            names.append(m_lstPositions->item(i)->text());
    return names;
}

// Preconfigured templates

void frmComponent::pickPreconfigured()
{
    frmPreconfiguredRankings picker(this);
    picker.exec();
    // Creating logs needs both a sport and an open database, so without either the choice is
    // dropped silently.
    SportClass *sport = m_ranking.Sport;
    if (picker.Cancelled() || !sport || !Global().CurrentDatabase)
        return;
    const auto askToCreate = [] {
        return Global().prompter().question(
                   QStringLiteral("Missing Logs"),
                   QStringLiteral("One or more logs needed by this ranking do not exist.\r\n\r\n"
                                  "Do you want the missing logs to be created for you?"),
                   Prompter::Buttons::YesNo, Prompter::Icon::Information,
                   Prompter::Yes) == Prompter::Yes;
    };
    // Stays empty when loading throws. The error is then shown and the rows, scoring and positions
    // are left alone, apart from the refilled log lists.
    std::optional<PreconfiguredRanking> loaded;
    try {
        loaded = LoadPreconfiguredRanking(*Global().CurrentDatabase, *sport,
                                          picker.RankingSelected(), askToCreate);
    } catch (const NumberedError &e) {
        Global().prompter().error(e.source(), e.description());
    }
    // Log templates made before an error stay, so the lists show them.
    for (SourceRowControls &r : m_rows)
        r.fillSources(*sport);
    // Comes after the lists are refilled, because a log template that was just created can be
    // selected only once it is an item.
    if (loaded)
        applyPreconfigured(*loaded);
}

void frmComponent::applyPreconfigured(const PreconfiguredRanking &loaded)
{
    const ComponentDefinition &d = loaded.Values;
    m_txtComponentName->setText(d.Description);
    // Rows beyond those loaded keep what the user entered in them.
    for (int row = 0; row < loaded.RowsLoaded; ++row) {
        SourceRowControls &r = m_rows[std::size_t(row)];
        const ComponentRow &v = d.Rows[std::size_t(row)];
        // A row whose log template is missing, given as no ID or as 0, keeps the template it had
        // selected.
        if (const std::optional<int> id = loaded.SkillIDs[std::size_t(row)]; id && *id != 0) {
            // The Active box is set from the loaded row below, so selecting the template must not
            // tick it.
            const QScopedValueRollback loading(m_loading, true);
            CodeList::select(r.cboComponentSources, *id);
        }
        if (v.RowActive) {
            r.chkRowActive->setChecked(true);
        } else {
            // Unticked first, because clearRow() refuses an active row with a message. Clearing
            // also removes the template selected just above.
            r.chkRowActive->setChecked(false);
            clearRow(row);
        }
        // The scoring is shown along with the first row, so a ranking of which no row was loaded
        // leaves the scoring as it was.
        if (row == 0)
            showScoring(d);
        // Follows the template choice and the clearing, since both change the type and time frame
        // lists.
        r.showSettings(v);
    }
    // The positions are taken over only from a complete load; otherwise the current ticks stay.
    if (loaded.complete()) {
        const QScopedValueRollback changing(m_positionsChanging, true);
        // The old ticks have to go first, since checkPositions() only adds. The flag keeps each
        // change from being answered as if the user had made it.
        for (int i = 0; i < m_lstPositions->count(); ++i)
            m_lstPositions->item(i)->setCheckState(Qt::Unchecked);
        checkPositions(d.PositionActive);
    }
}

// Closing

void frmComponent::editFormula()
{
    // The editor gets the text and not the box, so cancelling leaves the formula as it was. An
    // empty result is ignored too, which means the formula can be emptied only in the box itself.
    frmFormulaEditor editor(m_txtComponentFormula->toPlainText(), this);
    editor.exec();
    if (!editor.CancelClicked() && !editor.Formula().isEmpty())
        m_txtComponentFormula->setPlainText(editor.Formula());
}

// The entries as the caller stores them, numbers typed as text aside.
ComponentDefinition frmComponent::entries() const
{
    // Starting from the loaded definition carries along the values that have no control here.
    ComponentDefinition d = m_definition;
    d.Description = m_txtComponentName->text();
    // A template with a single source keeps that mode; every other value becomes the rows mode.
    d.Mode = m_definition.Mode == ComponentClass::SingleSourceMode
                 ? ComponentClass::SingleSourceMode
                 : ComponentClass::RowsMode;
    d.CalculationType = m_optCalculateSum->isChecked()       ? ComponentClass::SumOfRows
                        : m_optCalculateAverage->isChecked() ? ComponentClass::AverageOfRows
                                                             : ComponentClass::FormulaCalculation;
    d.Formula = m_txtComponentFormula->toPlainText();
    d.ResultSort = m_optHighToLow->isChecked() ? 1 : 2;
    d.ResultTie = m_optBump->isChecked() ? 1 : 2;
    // If no button were ticked, the rounding type of the loaded definition would stay.
    for (qint16 type = 0; type < 4; ++type)
        if (m_optRound[type]->isChecked())
            d.ResultRoundingType = type;
    QStringList offered;
    for (int i = 1; i < m_lstPositions->count(); ++i)
        offered.append(m_lstPositions->item(i)->text());
    // All offered positions are stored next to the chosen ones. With QB and WR offered and only QB
    // ticked, the list is "QB,WR" and the active text "QB"; with the first entry ticked the active
    // text is empty.
    d.PositionList = offered.join(u',');
    const bool all =
        m_lstPositions->count() > 0 && m_lstPositions->item(0)->checkState() == Qt::Checked;
    d.PositionActive = all ? QString() : checkedPositions().join(u',');
    // Inactive rows are read in full as well, so their settings are there again when the template
    // is next opened.
    for (int row = 0; row < RowCount; ++row) {
        const SourceRowControls &r = m_rows[std::size_t(row)];
        ComponentRow &v = d.Rows[std::size_t(row)];
        v.RowActive = r.chkRowActive->isChecked();
        v.Source = ComponentClass::LogTemplateSource;
        v.SourceChildID = r.sourceID();
        // The log group is looked up from the chosen template and not taken from the old row, so
        // the two IDs belong together. Without a template, or when it cannot be found, the group
        // is 0.
        const SkillClass *skill = v.SourceChildID && m_ranking.Sport
                                      ? m_ranking.Sport->GetSkill(v.SourceChildID)
                                      : nullptr;
        v.SourceParentID = skill && skill->Log ? skill->Log->ID : 0;
        v.SourceType = qint16(CodeList::code(r.cboComponentTypes));
        v.TimeFrame = qint16(CodeList::code(r.cboComponentTimeFrames));
        // The getters return no date for a picker that only showed a stand-by value, so opening
        // and saving a template does not invent dates.
        v.TheDate = r.theDate();
        v.BeginDate = r.beginDate();
        v.EndDate = r.endDate();
        v.PreviousType = qint16(CodeList::code(r.cboPreviousTypes));
        v.RankIt = r.chkRankIt->isChecked();
        v.Reverse = r.chkReverse->isChecked();
    }
    return d;
}

bool frmComponent::ok()
{
    ComponentDefinition d = entries();
    ComponentEntryTexts texts;
    // Decimal places, the rounding multiple and the "Previous" counts go to the check as typed,
    // because entries() leaves them out and the text may not be a number.
    texts.DecimalPlaces = m_txtDecimalPlaces->text();
    texts.RoundingMultiple = m_cboRoundingMultiple->currentText();
    for (int row = 0; row < RowCount; ++row)
        texts.PreviousValues[std::size_t(row)] = m_rows[std::size_t(row)].txtPreviousValues->text();
    const std::optional<ComponentRefusal> refusal =
        ComponentEntryChecks::check(d, texts, m_ranking.Sport, &m_ranking, m_keyID);
    // A refusal shows its message and leaves the dialog open with its entries. m_definition still
    // has its former values then.
    if (refusal) {
        Global().prompter().information(refusal->title, refusal->text);
        return false;
    }
    // Set before accept(), so that whoever is waiting for the dialog to close finds the new
    // values.
    m_definition = d;
    m_cancelClicked = false;
    accept();
    return true;
}

void frmComponent::cancel()
{
    // The callback lets the question about unsaved changes take the same way as the OK button,
    // including the check. When the cancel is not to go on, nothing more happens here.
    if (!CancelGoesOn(snapshot() != m_loadedSnapshot, [this] { ok(); }))
        return;
    reject();
}

void frmComponent::reject()
{
    // Both marks are set here and not in cancel(), so they hold for every way of closing that ends
    // in reject(). An empty description and the flag each show that there are no entries to store.
    m_definition.Description.clear();
    m_cancelClicked = true;
    QDialog::reject();
}

void frmComponent::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject() and skip the question about unsaved changes, so
    // the key presses the Cancel button instead.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmComponent::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A box entered selects its whole text, after the click has placed the caret.
        QTimer::singleShot(0, this, [watched] {
            // The timer has this dialog as its context, so nothing runs once the dialog is gone.
            // Line edits and the formula box are separate Qt types and need a cast each.
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                line->selectAll();
            else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
                text->selectAll();
        });
    }
    // The event is passed on, so the box still takes the focus in the normal way.
    return QDialog::eventFilter(watched, event);
}

// What Cancel compares with the state after loading (the counts of
// "Previous" are left out).
QStringList frmComponent::snapshot() const
{
    // The values are compared by position in the list, so the order must be the same at each call.
    // Lists are recorded by the text they show, and hidden date pickers count as well.
    QStringList s{m_txtComponentName->text()};
    for (const SourceRowControls &r : m_rows)
        s << checkText(r.chkRowActive->isChecked()) << r.cboComponentSources->currentText()
          << r.cboComponentTypes->currentText() << r.cboComponentTimeFrames->currentText()
          << r.dtpDates->date().toString(Qt::ISODate)
          << r.dtpBeginDates->date().toString(Qt::ISODate)
          << r.dtpEndDates->date().toString(Qt::ISODate) << r.cboPreviousTypes->currentText()
          << checkText(r.chkRankIt->isChecked()) << checkText(r.chkReverse->isChecked());
    for (const QRadioButton *b : {m_optCalculateSum, m_optCalculateAverage, m_optCalculateFormula})
        s << checkText(b->isChecked());
    s << m_txtComponentFormula->toPlainText() << m_txtDecimalPlaces->text();
    for (const QRadioButton *b : m_optRound)
        s << checkText(b->isChecked());
    s << m_cboRoundingMultiple->currentText();
    for (const QRadioButton *b : {m_optHighToLow, m_optLowToHigh, m_optBump, m_optNoBump})
        s << checkText(b->isChecked());
    const bool all =
        m_lstPositions->count() > 0 && m_lstPositions->item(0)->checkState() == Qt::Checked;
    // The ticked positions come last because their number varies; placed earlier they would shift
    // the entries after them. The first entry has its own mark because checkedPositions() leaves
    // it out.
    s << checkText(all) << checkedPositions();
    return s;
}
