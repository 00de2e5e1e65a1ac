/*
 * Edits the name, improvement direction, three graph line colours and positions of a log template.
 * On the first show load() copies the caller's values, or defaults for a new template, into the
 * form, and then takes snapshots for the Reset buttons and for noticing changes. While the dialog
 * is open, m_shown holds the current colours and the widgets hold the rest. ok() checks the name
 * and only then copies the form back into the result members; reject() clears the name.
 */
#include "model/logs/ui/frmSkill.h"

#include "common/ColourNumber.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/UnsavedChangesQuestion.h"
#include "engine/Database.h"
#include "model/logs/AutoLineColour.h"
#include "model/logs/LogNameChecks.h"
#include "model/logs/SampleSkill.h"
#include "model/logs/SkillClass.h"
#include "model/logs/SkillLineColours.h"
#include "model/logs/ui/PositionCheckList.h"
#include "model/logs/ui/frmPreconfiguredLogs.h"
#include "model/organisation/SportClass.h"
#include "platform/ColourNumberToQColor.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString MessageTitle = QStringLiteral("New Log Template");

QPushButton *smallButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

frmSkill::frmSkill(QWidget *parent) : StoringDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmSkill"));
    setWindowTitle(QStringLiteral("Log"));
    // getColor() returns an invalid colour when the user cancels, which becomes an empty optional
    // here so that editColour() leaves the line as it is.
    m_pickColour = [this](const QColor &initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };

    auto *intro = new QLabel(QStringLiteral("Describe your log below, or click the drop-down to "
                                            "select from a list of pre-configured logs"),
                             this);
    intro->setWordWrap(true);

    auto *nameLabel = new QLabel(QStringLiteral("Log Template Name"), this);
    m_txtSkillDescription = new QLineEdit(this);
    m_txtSkillDescription->setObjectName(QStringLiteral("txtSkillDescription"));
    // Lets eventFilter() see the box receive the focus.
    m_txtSkillDescription->installEventFilter(this);
    nameLabel->setBuddy(m_txtSkillDescription);
    m_cmdPreconfigured =
        smallButton(QStringLiteral("Preconfigured Logs..."), "cmdPreconfigured", this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_txtSkillDescription, 1);
    nameRow->addWidget(m_cmdPreconfigured);

    auto *direction = new QGroupBox(QStringLiteral("Improvement direction"), this);
    m_optMoreIsBetter = new QRadioButton(
        QStringLiteral("More is better (bench press, vertical jump, tackles, rebounds, etc.)"),
        direction);
    m_optMoreIsBetter->setObjectName(QStringLiteral("optMoreIsBetter"));
    m_optMoreIsBetter->setChecked(true);
    m_optLessIsBetter = new QRadioButton(
        QStringLiteral("Less is better (40yd dash, turnovers, golf score, etc.)"), direction);
    m_optLessIsBetter->setObjectName(QStringLiteral("optLessIsBetter"));
    auto *directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(m_optMoreIsBetter);
    directionLayout->addWidget(m_optLessIsBetter);

    auto *colours = new QGroupBox(QStringLiteral("Graph Line Colors"), this);
    auto *colourGrid = new QGridLayout(colours);
    struct ColourRow
    {
        Line line;
        const char *caption;
        const char *box;
        const char *edit;
        const char *reset;
        const char *autoColour; // none for the historical line
    };
    // The value of each Line serves as its grid row and as its index into m_boxes, m_shown and
    // m_resetColours, so the enum and those arrays have to stay in step.
    const ColourRow rows[] = {
        {Historical, "Historical", "pctLineColor", "cmdEditColor", "cmdResetColor", nullptr},
        {TeamAverage, "Team Average", "pctTeamAvgLineColor", "cmdEditTeamColor",
         "cmdResetTeamColor", "cmdAutoTeamColor"},
        {PositionAverage, "Position Average", "pctPositionAvgLineColor", "cmdEditPositionColor",
         "cmdResetPositionColor", "cmdAutoPositionColor"},
    };
    for (const ColourRow &row : rows) {
        const int r = int(row.line);
        colourGrid->addWidget(new QLabel(QLatin1String(row.caption), colours), r, 0);
        auto *box = new QFrame(colours);
        box->setObjectName(QLatin1String(row.box));
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->setFixedSize(TwipsToPixels(600), TwipsToPixels(300));
        m_boxes[std::size_t(r)] = box;
        colourGrid->addWidget(box, r, 1);
        auto *edit = smallButton(QStringLiteral("Edit..."), row.edit, colours);
        // The line is captured by value, because row refers to a local array that is gone by the
        // time the button is clicked.
        connect(edit, &QPushButton::clicked, this, [this, line = row.line] { editColour(line); });
        colourGrid->addWidget(edit, r, 2);
        auto *reset = smallButton(QStringLiteral("Reset"), row.reset, colours);
        // m_resetColours is read at the click, so Reset returns to the colours load() showed and
        // not to DesignColour.
        connect(reset, &QPushButton::clicked, this,
                [this, line = row.line] { showColour(line, m_resetColours[std::size_t(line)]); });
        colourGrid->addWidget(reset, r, 3);
        // The historical line has no such button, since autoColour() derives the other two from
        // it.
        if (row.autoColour) {
            auto *autoButton = smallButton(QStringLiteral("Auto Color"), row.autoColour, colours);
            connect(autoButton, &QPushButton::clicked, this,
                    [this, line = row.line] { autoColour(line); });
            colourGrid->addWidget(autoButton, r, 4);
        }
        // Must come after the box is stored in m_boxes, because showColour() paints it through
        // that array.
        showColour(row.line, DesignColour);
    }

    auto *positions = new QGroupBox(QStringLiteral("Positions (select all that apply)"), this);
    m_lstPositions = new PositionCheckList(positions);
    m_lstPositions->setObjectName(QStringLiteral("lstPositions"));
    m_lstPositions->setFixedWidth(TwipsToPixels(3000));
    auto *positionsLayout = new QVBoxLayout(positions);
    positionsLayout->addWidget(m_lstPositions);

    auto *cmdSaveAsSample = smallButton(QStringLiteral("Save As Sample"), "cmdSaveAsSample", this);
    cmdSaveAsSample->hide();
    const OkCancelButtons buttons(this);
    buttons.row->insertWidget(0, cmdSaveAsSample);
    m_cmdCancel = buttons.cancel;

    auto *left = new QVBoxLayout;
    left->addWidget(direction);
    left->addWidget(colours);
    left->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(positions);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(intro);
    layout->addLayout(nameRow);
    layout->addLayout(middle);
    layout->addLayout(buttons.row);

    connect(m_cmdPreconfigured, &QPushButton::clicked, this, &frmSkill::pickPreconfigured);
    connect(cmdSaveAsSample, &QPushButton::clicked, this, &frmSkill::saveAsSample);
    connect(buttons.ok, &QPushButton::clicked, this, &frmSkill::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSkill::cancel);
    ReturnPressesOnlyTheDefault(*this);
}

void frmSkill::showEvent(QShowEvent *event)
{
    // Loads once per dialog object, so the caller's values have to be set before the first show.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmSkill::load()
{
    m_loaded = true;
    m_saveAsSample = false;
    const SportClass *sport = Global().CurrentSport;
    // Filled before either checkList() call below, which can only tick rows that exist. Without a
    // sport the list has just the all-positions row.
    m_lstPositions->setPositions(sport ? &sport->Positions() : nullptr);
    m_cancelClicked = true;
    // A key other than 0 means an existing template, shown from the members; key 0 starts a new
    // one and ignores them.
    if (m_keyID != 0) {
        setWindowTitle(QStringLiteral("Edit Log Template"));
        m_txtSkillDescription->setText(m_description);
        // A stored direction that is neither of the two known values leaves the constructor's
        // "More is better" ticked, and OK would then store that.
        setDirection(m_direction);
        // Samples can only be taken over into a new template.
        m_cmdPreconfigured->setEnabled(false);
        for (Line line : {Historical, TeamAverage, PositionAverage})
            showColour(line, m_colours[std::size_t(line)]);
        m_lstPositions->checkList(m_positionList);
    } else {
        setWindowTitle(QStringLiteral("New Log Template"));
        m_txtSkillDescription->clear();
        m_optMoreIsBetter->setChecked(true);
        m_cmdPreconfigured->setEnabled(true);
        // An empty list ticks the all-positions row, so a new template starts out applying to all
        // positions.
        m_lstPositions->checkList(QString());
        // A colour of its own, so that its lines show and stand apart.
        const SkillLineColours::Lines lines = SkillLineColours::forNewTemplate(sport);
        showColour(Historical, lines.line);
        showColour(TeamAverage, lines.teamAverage);
        showColour(PositionAverage, lines.positionAverage);
    }
    // Both snapshots have to follow the filling above. Taken earlier, Reset would bring back the
    // design colours and cancel() would see changes the user never made.
    m_resetColours = m_shown;
    m_loadedEntries = entries();
    m_txtSkillDescription->setFocus();
}

// Gathers all that the user can change, for comparison in cancel(). The ticked texts are used
// rather than positionList(), so that ticking "All Positions" is told apart from ticking nothing.
frmSkill::Entries frmSkill::entries() const
{
    return {m_txtSkillDescription->text(), m_optMoreIsBetter->isChecked(),
            m_optLessIsBetter->isChecked(), m_shown, m_lstPositions->checkedTexts()};
}

void frmSkill::setDirection(qint16 direction)
{
    // Any other value leaves the choice as it is.
    if (direction == SkillClass::MoreIsBetter)
        m_optMoreIsBetter->setChecked(true);
    else if (direction == SkillClass::LessIsBetter)
        m_optLessIsBetter->setChecked(true);
}

// Records the colour number and paints the box together, so the two cannot drift apart. The number
// is what ok() stores and autoColour() derives from; the box is only its picture. Only the Window
// role of the palette is replaced, which shows because the box fills its own background.
void frmSkill::showColour(Line line, qint32 colour)
{
    m_shown[std::size_t(line)] = colour;
    QFrame *box = m_boxes[std::size_t(line)];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, ColourNumberToQColor(quint32(colour), this->palette()));
    box->setPalette(palette);
}

void frmSkill::editColour(Line line)
{
    const QColor initial = ColourNumberToQColor(quint32(m_shown[std::size_t(line)]), palette());
    const std::optional<QColor> chosen = m_pickColour(initial);
    // A cancelled choice changes nothing. Only red, green and blue go into the number, so any
    // transparency is dropped.
    if (chosen && chosen->isValid())
        showColour(line,
                   qint32(ColourNumber::fromRgb(chosen->red(), chosen->green(), chosen->blue())));
}

void frmSkill::autoColour(Line line)
{
    const AutoLineColour::Shade shade =
        line == TeamAverage ? AutoLineColour::TeamAverage : AutoLineColour::PositionAverage;
    // Works from the historical colour shown at this moment, saved or not. Changing that colour
    // later does not update the averages until the button is pressed again.
    showColour(line, AutoLineColour::derive(m_shown[Historical], shade));
}

// Lays a sample over the form. Fields the sample lacks keep what the user entered, and nothing
// reaches the result members before ok(). The Reset colours and the loaded snapshot stay as they
// were, so Reset undoes a sample's colours and cancel() counts its values as changes.
void frmSkill::pickPreconfigured()
{
    frmPreconfiguredLogs picker(this);
    picker.exec();
    if (picker.Cancelled() || !Global().CurrentDatabase)
        return;
    const std::optional<SampleSkill> sample =
        SampleSkill::read(*Global().CurrentDatabase, picker.LogSelected());
    // OK in the picker without a selected row passes ID 0 to the read; whenever the read finds no
    // sample, the form is left untouched.
    if (!sample)
        return;
    if (sample->Description)
        m_txtSkillDescription->setText(*sample->Description);
    if (sample->ImprovementDirection)
        setDirection(*sample->ImprovementDirection);
    // Listed in the order of the Line values, which index it below.
    const std::array<std::optional<qint32>, 3> colours{sample->LineColor, sample->TeamAvgLineColor,
                                                       sample->PositionAvgLineColor};
    for (Line line : {Historical, TeamAverage, PositionAverage})
        if (colours[std::size_t(line)])
            showColour(line, *colours[std::size_t(line)]);
    // setChecked() emits no rowToggled, so applyRules() does not run and the all-positions row has
    // to be cleared by hand before named positions are ticked.
    if (sample->PositionList) {
        // A sample for named positions replaces "All Positions", as a click would.
        if (!sample->PositionList->trimmed().isEmpty())
            SortedCheckList::setChecked(m_lstPositions->allPositionsRow(), false);
        m_lstPositions->checkList(*sample->PositionList);
    }
}

// Returns whether the entries were accepted, which saveAsSample() relies on. After a refusal the
// dialog stays open, and of the result members only m_description has changed.
bool frmSkill::ok()
{
    m_description = m_txtSkillDescription->text();
    const QString refusal =
        LogNameChecks::skillRefusal(Global().CurrentSport, m_currentLog, m_keyID, m_description);
    if (!refusal.isEmpty()) {
        Global().prompter().information(MessageTitle, refusal);
        return false;
    }
    // The two radio buttons share a group box and so exclude each other; looking at one is enough.
    m_direction =
        m_optMoreIsBetter->isChecked() ? SkillClass::MoreIsBetter : SkillClass::LessIsBetter;
    m_colours = m_shown;
    m_positionList = m_lstPositions->positionList();
    // Set before accept(), which ends exec() and lets the caller read the result.
    m_cancelClicked = false;
    accept();
    return true;
}

void frmSkill::saveAsSample()
{
    // Raised before ok(), so that it is already in place when accept() runs inside it. A refused
    // name takes it back, or a later plain OK would count as a sample too.
    m_saveAsSample = true;
    if (!ok())
        m_saveAsSample = false;
}

void frmSkill::cancel()
{
    // Compares the whole form with its state after load(), so a change that was undone by hand
    // does not count. The dialog is rejected only when CancelGoesOn() returns true.
    if (CancelGoesOn(entries() != m_loadedEntries, [this] { ok(); }))
        reject();
}

void frmSkill::reject()
{
    // Cancel and the close box end here.
    m_description.clear();
    // The direction, colours and positions need no clearing, since ok() writes them only when it
    // accepts.
    m_cancelClicked = true;
    QDialog::reject();
}

void frmSkill::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Pressing the button leads through cancel() and its comparison, where the base class
        // would reject straight away.
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The selection waits for a zero timer because a mouse click goes on to place the cursor after the
// focus arrives, which would undo a selection made at once. The event itself is passed on, so the
// box still handles its focus as usual.
bool frmSkill::eventFilter(QObject *watched, QEvent *event)
{
    // The whole name is selected whenever the box gets the focus, also by a click.
    if (watched == m_txtSkillDescription && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtSkillDescription, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
