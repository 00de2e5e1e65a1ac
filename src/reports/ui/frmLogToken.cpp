/*
 * Builds the body of a log tag from the controls of a modal dialog and keeps a preview of it in
 * step with them. load() fills the lists, then sets the controls either from the public inputs or
 * from defaults, with m_loading held so that the signals this raises do nothing. After that a
 * change in a control runs follow(), which enables and shows what the choices call for, and
 * refresh(), which previews BuildLogTagText(). ok() calls the same builder for the result, so the
 * controls are the one source of both. List rows carry 1-based codes and radio buttons carry group
 * ids, and these numbers go straight into the tag.
 */
#include "reports/ui/frmLogToken.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "files/ui/SelectAllOnFocus.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/ui/frmBars.h"
#include "model/reports/LogTag.h"
#include "model/reports/StoredText.h"
#include "reports/ui/RoundingChoice.h"
#include "reports/ui/TagBuilderParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <span>

namespace {

// The statistics and time frames in the order of their codes, from 1.
const char *const Statistics[] = {"Most Recent", "Average", "Improvement", "Improvement %",
                                  "Best",        "Worst",   "All Entries"};
const char *const TimeFrames[] = {
    "All Dates",       "As Of",       "Since",           "Between",
    "Previous",        "This Season", "This Pre Season", "This Regular Season",
    "This Off Season", "Last Season", "Last Pre Season", "Last Regular Season",
    "Last Off Season"};
// Coded from 1 by newList(), so Months is 3. These codes are what PreviousType holds, and
// reordering the rows would change the meaning of tags.
const char *const PreviousUnits[] = {"Days", "Weeks", "Months", "Years"};

// The codes of the time frames that need further input, equal to their places in TimeFrames
// counted from 1. A row inserted ahead of them there must move these numbers too.
constexpr int AsOf = 2, Since = 3, Between = 4, Previous = 5;

// Makes a drop-down whose rows carry their 1-based code as item data, so the row at index 3 has
// code 4. Readers use currentData() for the code, while setters pass the code less one as the
// index.
QComboBox *newList(const char *objectName, QWidget *parent, std::span<const char *const> rows)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(objectName));
    int code = 1;
    for (const char *row : rows)
        list->addItem(QLatin1String(row), code++);
    return list;
}

QDateEdit *newDatePicker(const char *objectName, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(objectName));
    picker->setCalendarPopup(true);
    return picker;
}

// A count typed in a box, rounded halves to even into the 16-bit range; 0
// when the text is no number.
qint16 wholeNumber(const QString &text)
{
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double value = std::nearbyint(double(StoredText::readNumber(text).value_or(0.0f)));
    // Clamped before the cast, because converting a double outside the range of qint16 is
    // undefined: 40000 becomes 32767.
    return qint16(std::clamp(value, -32768.0, 32767.0));
}

// A date the caller gave, or today when it is none (the zero date or before).
QDate shownDate(const QDate &date)
{
    return date.isValid() && date > QDate(1899, 12, 30) ? date : Today();
}

} // namespace

// Builds the controls first and connects them last, so that setting them up raises no refresh. The
// ids given to the radio buttons are the codes of the tag fields, which lets load() and
// BuildLogTagText() pass them through without a table.
frmLogToken::frmLogToken(SportClass &sport, QWidget *parent)
    : TagBuilderDialog(parent), m_sport(sport)
{
    setObjectName(QStringLiteral("frmLogToken"));
    setWindowTitle(QStringLiteral("Log Tags"));
    m_lblLogText = TagBuilderParts::newPreview("lblLogText", this);

    // Select a Log: the templates, "Don't show log value" and the adjustment.
    auto *fraLog = new QGroupBox(QStringLiteral("Select a Log"), this);
    m_lstLogs = TagBuilderParts::newTemplateList("lstLogs", fraLog);
    m_chkOmitLog = new QCheckBox(QStringLiteral("Don't show log value"), fraLog);
    m_chkOmitLog->setObjectName(QStringLiteral("chkOmitLog"));
    auto *fraAdjustment = new QGroupBox(QStringLiteral("Log Value Adjustment"), fraLog);
    m_adjustments = new QButtonGroup(this);
    auto *adjustment = new QGridLayout(fraAdjustment);
    // The place in this table is the button's id and so its AdjustmentType, from 0 for None to 5
    // for Divide.
    const char *const options[][2] = {{"optNone", "None"},         {"optPercent", "Percent"},
                                      {"optPlus", "Plus"},         {"optMinus", "Minus"},
                                      {"optMultiply", "Multiply"}, {"optDivide", "Divide"}};
    // Two buttons to a row: Plus, with i = 2, lands in row 1, column 0. The six fill rows 0 to 2,
    // which is why the value box below starts at row 3.
    for (int i = 0; i < 6; ++i)
        adjustment->addWidget(TagBuilderParts::addOption(*m_adjustments, i, options[i][0],
                                                         options[i][1], fraAdjustment),
                              i / 2, i % 2);
    m_label3 = new QLabel(QStringLiteral("Adjustment Value"), fraAdjustment);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_txtAdjustment = SelectAllOnFocus::newLineEdit("txtAdjustment", fraAdjustment);
    adjustment->addWidget(m_label3, 3, 0);
    adjustment->addWidget(m_txtAdjustment, 3, 1);
    // Ids 6 and 7 join the same group, so they exclude the six above, but they stand apart because
    // they take repetitions instead of an adjustment value.
    adjustment->addWidget(
        TagBuilderParts::addOption(*m_adjustments, 6, "optMRM", "Multiple-rep max", fraAdjustment),
        4, 0);
    adjustment->addWidget(
        TagBuilderParts::addOption(*m_adjustments, 7, "optORM", "One-rep max", fraAdjustment), 4,
        1);
    m_label4 = new QLabel(QStringLiteral("Reps"), fraAdjustment);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_txtReps = SelectAllOnFocus::newLineEdit("txtReps", fraAdjustment);
    adjustment->addWidget(m_label4, 5, 0);
    adjustment->addWidget(m_txtReps, 5, 1);
    auto *logColumn = new QVBoxLayout(fraLog);
    logColumn->addWidget(m_lstLogs, 1);
    logColumn->addWidget(m_chkOmitLog);
    logColumn->addWidget(fraAdjustment);

    // Type and Time Frame.
    auto *fraType = new QGroupBox(QStringLiteral("Type"), this);
    m_cboComponentTypes = newList("cboComponentTypes", fraType, Statistics);
    (new QHBoxLayout(fraType))->addWidget(m_cboComponentTypes);
    auto *fraTimeFrame = new QGroupBox(QStringLiteral("Time Frame"), this);
    m_cboComponentTimeFrames = newList("cboComponentTimeFrames", fraTimeFrame, TimeFrames);
    m_dtpDate = newDatePicker("dtpDate", fraTimeFrame);
    m_dtpBeginDate = newDatePicker("dtpBeginDate", fraTimeFrame);
    m_dtpEndDate = newDatePicker("dtpEndDate", fraTimeFrame);
    m_txtPreviousValues = SelectAllOnFocus::newLineEdit("txtPreviousValues", fraTimeFrame);
    m_txtPreviousValues->setMaximumWidth(60);
    m_cboPreviousTypes = newList("cboPreviousTypes", fraTimeFrame, PreviousUnits);
    auto *timeFrame = new QHBoxLayout(fraTimeFrame);
    // The list type is spelled out because the widgets are of different classes, and a plain
    // braced list of mixed pointer types has no type to deduce.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_cboComponentTimeFrames, m_dtpDate, m_dtpBeginDate,
                                          m_dtpEndDate, m_txtPreviousValues, m_cboPreviousTypes})
        timeFrame->addWidget(w);
    timeFrame->addStretch();

    // Place and Rounding.
    auto *fraPlace = new QGroupBox(QStringLiteral("Place"), this);
    m_chkPlace = new QCheckBox(QStringLiteral("Use Place"), fraPlace);
    m_chkPlace->setObjectName(QStringLiteral("chkPlace"));
    m_chkReversePlace = new QCheckBox(QStringLiteral("Reverse"), fraPlace);
    m_chkReversePlace->setObjectName(QStringLiteral("chkReversePlace"));
    // The ids are the PlaceTie codes 1 and 2. There is no id 0, so an input of 0 has to be mapped
    // before a button is looked up.
    m_ties = new QButtonGroup(this);
    auto *place = new QVBoxLayout(fraPlace);
    place->addWidget(m_chkPlace);
    place->addWidget(m_chkReversePlace);
    place->addWidget(
        TagBuilderParts::addOption(*m_ties, 1, "optBump", "Bump Ties (1 2 2 4)", fraPlace));
    place->addWidget(
        TagBuilderParts::addOption(*m_ties, 2, "optNoBump", "Don't Bump Ties (1 2 2 3)", fraPlace));
    auto *fraRounding = new QGroupBox(QStringLiteral("Rounding"), this);
    m_rounding = new RoundingChoice(true, fraRounding);
    (new QVBoxLayout(fraRounding))->addWidget(m_rounding);

    // Log Date and Bar Loading.
    auto *fraDate = new QGroupBox(QStringLiteral("Log Date"), this);
    m_dates = new QButtonGroup(this);
    auto *dates = new QHBoxLayout(fraDate);
    // The order gives the ids 0 to 3, which are the DateType codes.
    const char *const dateOptions[][2] = {{"optDateNone", "None"},
                                          {"optDateMMDDYY", "MM/DD/YY"},
                                          {"optDateMMDD", "MM/DD"},
                                          {"optDateMMYY", "MM/YY"}};
    for (int i = 0; i < 4; ++i)
        dates->addWidget(
            TagBuilderParts::addOption(*m_dates, i, dateOptions[i][0], dateOptions[i][1], fraDate));
    auto *fraBars = new QGroupBox(QStringLiteral("Bar Loading"), this);
    m_cboBars = new QComboBox(fraBars);
    m_cboBars->setObjectName(QStringLiteral("cboBars"));
    auto *cmdBarConfigurations = new QPushButton(QStringLiteral("Bar Configurations..."), fraBars);
    cmdBarConfigurations->setObjectName(QStringLiteral("cmdBarConfigurations"));
    auto *bars = new QHBoxLayout(fraBars);
    bars->addWidget(m_cboBars, 1);
    bars->addWidget(cmdBarConfigurations);

    const OkCancelButtons buttons(this);
    // The trailing underscore keeps this apart from the table of adjustment buttons above, which
    // already has the plain name in this scope.
    auto *options_ = new QVBoxLayout;
    options_->addWidget(fraType);
    options_->addWidget(fraTimeFrame);
    auto *placeRounding = new QHBoxLayout;
    placeRounding->addWidget(fraPlace);
    placeRounding->addWidget(fraRounding);
    options_->addLayout(placeRounding);
    options_->addWidget(fraDate);
    options_->addWidget(fraBars);
    options_->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(fraLog, 1);
    body->addLayout(options_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblLogText);
    layout->addLayout(body, 1);
    layout->addLayout(buttons.row);
    // Fixed at the size its contents need, whatever the fonts.
    m_lstLogs->setMinimumSize(TwipsToPixels(4500), TwipsToPixels(3000));
    // The constraint also makes the window follow its contents when follow() shows or hides the
    // date and count controls.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Shared by the controls whose change can alter the tag or the state of other controls.
    // Choosing another radio button raises idToggled twice, once for the button left and once for
    // the one taken, so this may run twice for one click.
    const auto changed = [this] {
        // While load() is setting controls one by one, the tag would be built from a mix of old
        // and new values.
        if (m_loading)
            return;
        follow();
        refresh();
    };
    connect(m_lstLogs, &QListWidget::itemSelectionChanged, this, changed);
    connect(m_chkOmitLog, &QCheckBox::toggled, this, changed);
    connect(m_adjustments, &QButtonGroup::idToggled, this, changed);
    connect(m_cboComponentTypes, &QComboBox::currentIndexChanged, this, changed);
    connect(m_cboComponentTimeFrames, &QComboBox::currentIndexChanged, this, changed);
    connect(m_cboPreviousTypes, &QComboBox::currentIndexChanged, this, changed);
    for (QDateEdit *picker : {m_dtpDate, m_dtpBeginDate, m_dtpEndDate})
        connect(picker, &QDateEdit::dateChanged, this, changed);
    connect(m_chkPlace, &QCheckBox::toggled, this, changed);
    connect(m_chkReversePlace, &QCheckBox::toggled, this, changed);
    connect(m_ties, &QButtonGroup::idToggled, this, changed);
    connect(m_rounding, &RoundingChoice::changed, this, changed);
    connect(m_dates, &QButtonGroup::idToggled, this, changed);
    connect(m_cboBars, &QComboBox::currentIndexChanged, this, changed);
    // The text boxes take another path: no enabling depends on what is typed, and text that is no
    // number should not disturb the preview.
    for (QLineEdit *box : {m_txtAdjustment, m_txtReps, m_txtPreviousValues})
        connect(box, &QLineEdit::textChanged, this, &frmLogToken::refreshWhenNumber);
    connect(cmdBarConfigurations, &QPushButton::clicked, this, &frmLogToken::barConfigurations);
    connect(buttons.ok, &QPushButton::clicked, this, &frmLogToken::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmLogToken::reject);
}

// Brings the dialog into its starting state for one showing. The lists are filled before the
// inputs are applied, since selecting a log or a bar needs its row to be there. With the signals
// held back, follow() and refresh() have to be called once at the end.
void frmLogToken::load()
{
    m_loading = true;
    // The return type auto & hands over the log's own collection by reference; a plain auto would
    // return a copy.
    TagBuilderParts::fillTemplates(
        *m_lstLogs, m_sport.Logs(), [](const LogClass &log) -> auto & { return log.Skills(); });
    fillBars();
    if (KeyID != 0)
        applyInputs();
    else
        applyDefaults();
    m_loading = false;
    follow();
    refresh();
}

// Sets the controls from the public fields for an existing tag. Codes the dialog has no button for
// fall back to a default choice instead of reaching a null button.
void frmLogToken::applyInputs()
{
    TagBuilderParts::selectID(*m_lstLogs, KeyID);
    m_chkOmitLog->setChecked(OmitLog);
    // None is checked first, so a type outside 0 to 7 ends there.
    m_adjustments->button(0)->setChecked(true);
    if (AdjustmentType >= 0 && AdjustmentType <= 7) {
        m_adjustments->button(AdjustmentType)->setChecked(true);
        // One input feeds two boxes: type 2 with 5 puts 5 in the adjustment box, and type 7 with 5
        // puts it in the repetitions box as a whole number.
        if (AdjustmentType <= 5)
            m_txtAdjustment->setText(StoredText::formatNumber(AdjustmentValue));
        else
            m_txtReps->setText(QString::number(std::nearbyint(double(AdjustmentValue)), 'f', 0));
    }
    // Code to index: LogType 7 selects index 6. A code of 0 gives -1, which selects nothing, and
    // BuildLogTagText() then reads it as 1.
    m_cboComponentTypes->setCurrentIndex(LogType - 1);
    m_cboComponentTimeFrames->setCurrentIndex(TimeFrame - 1);
    // BeginDate goes to both pickers, since the single date of As Of and Since and the first date
    // of Between share that field. Switching between those frames therefore starts from the same
    // date.
    m_dtpDate->setDate(shownDate(BeginDate));
    m_dtpBeginDate->setDate(shownDate(BeginDate));
    m_dtpEndDate->setDate(shownDate(EndDate));
    // 0 and 1 both show Days; 4 selects index 3, Years.
    m_cboPreviousTypes->setCurrentIndex(PreviousType == 0 ? 0 : PreviousType - 1);
    m_txtPreviousValues->setText(QString::number(PreviousValue));
    m_chkPlace->setChecked(Place);
    m_chkReversePlace->setChecked(ReversePlace);
    m_ties->button(PlaceTie == 1 ? 1 : 2)->setChecked(true);
    m_rounding->setRounding(RoundingType, RoundingValue);
    m_dates->button(DateType >= 1 && DateType <= 3 ? DateType : 0)->setChecked(true);
    // A bar that is not in the list gives -1 from findData, raised here to 0, the None row.
    m_cboBars->setCurrentIndex(std::max(m_cboBars->findData(BarID), 0));
}

// The starting state of a new tag. It sets the controls and leaves the public input fields as they
// are.
void frmLogToken::applyDefaults()
{
    // Current row and selection are separate states in a Qt list, so both are cleared.
    m_lstLogs->setCurrentRow(-1);
    m_lstLogs->clearSelection();
    m_chkOmitLog->setChecked(false);
    m_adjustments->button(0)->setChecked(true);
    m_txtAdjustment->setText(QStringLiteral("0"));
    m_txtReps->clear();
    m_rounding->setRounding(0, 0);
    m_dates->button(0)->setChecked(true);
    m_cboBars->setCurrentIndex(0);
    m_cboComponentTypes->setCurrentIndex(0);
    m_cboComponentTimeFrames->setCurrentIndex(0);
    for (QDateEdit *picker : {m_dtpDate, m_dtpBeginDate, m_dtpEndDate})
        picker->setDate(Today());
    m_txtPreviousValues->setText(QStringLiteral("3"));
    // Index 2 is Months, so choosing Previous on a new tag offers 3 Months.
    m_cboPreviousTypes->setCurrentIndex(2);
    m_chkPlace->setChecked(false);
    m_chkReversePlace->setChecked(false);
    // A new tag starts with ties bumped, whereas applyInputs() shows a PlaceTie of 0 as not
    // bumped.
    m_ties->button(1)->setChecked(true);
}

// Refills the bar list, with None always at index 0 and carrying the ID 0. Clearing and adding
// move the current index and raise its signal, so callers set m_loading around this. A sport
// without a program gets None alone.
void frmLogToken::fillBars()
{
    m_cboBars->clear();
    m_cboBars->addItem(QStringLiteral("None"), 0);
    if (m_sport.Program)
        for (const auto &[id, bar] : BarConfiguration::OfProgram(m_sport.Program->ID))
            m_cboBars->addItem(bar.Description, id);
}

// Enabling and visibility follow the choices made.
void frmLogToken::follow()
{
    // Types 1 to 5 open the adjustment box, 6 and 7 the repetitions box, and None neither.
    const int adjustment = m_adjustments->checkedId();
    const bool value = adjustment >= 1 && adjustment <= 5;
    const bool reps = adjustment == 6 || adjustment == 7;
    m_label3->setEnabled(value);
    m_txtAdjustment->setEnabled(value);
    m_label4->setEnabled(reps);
    m_txtReps->setEnabled(reps);
    const bool place = m_chkPlace->isChecked();
    m_chkReversePlace->setEnabled(place);
    for (QAbstractButton *option : m_ties->buttons())
        option->setEnabled(place);
    // At most one set of inputs shows: Previous (5) brings up the count and its unit, Between (4)
    // the two dates, and All Dates (1) nothing.
    const int timeFrame = m_cboComponentTimeFrames->currentData().toInt();
    m_dtpDate->setVisible(timeFrame == AsOf || timeFrame == Since);
    m_dtpBeginDate->setVisible(timeFrame == Between);
    m_dtpEndDate->setVisible(timeFrame == Between);
    m_txtPreviousValues->setVisible(timeFrame == Previous);
    m_cboPreviousTypes->setVisible(timeFrame == Previous);
}

// The brackets are passed apart from the body because they belong to the preview only; LogTag is
// handed out without them.
void frmLogToken::refresh()
{
    TagBuilderParts::showTag(*m_lblLogText, QStringLiteral("[["), BuildLogTagText(),
                             QStringLiteral("]]"));
}

// Text that does not read as a number leaves the last preview standing, so the tag does not jump
// while a number is being typed.
void frmLogToken::refreshWhenNumber(const QString &text)
{
    if (!m_loading && StoredText::readNumber(text))
        refresh();
}

// Reads the controls, not the public inputs, into a ParsedLogTag and lets WriteLogTag() turn it
// into text. The fields that do not apply to the chosen time frame keep their defaults.
QString frmLogToken::BuildLogTagText() const
{
    const std::optional<int> skillID = TagBuilderParts::selectedID(*m_lstLogs);
    if (!skillID)
        return QStringLiteral("none selected");
    ParsedLogTag tag;
    // The tag names the log by its description, not by its ID.
    if (const SkillClass *skill = m_sport.GetSkill(*skillID))
        tag.SkillName = skill->Description;
    tag.OmitLog = m_chkOmitLog->isChecked();
    // checkedId() is -1 when no button is checked, which counts as None.
    tag.AdjustmentType = qint16(std::max(m_adjustments->checkedId(), 0));
    // The repetitions are rounded to a whole number, while an adjustment may keep its fraction. In
    // either box, text that is no number counts as 0.
    if (tag.AdjustmentType >= 6)
        tag.AdjustmentValue = wholeNumber(m_txtReps->text());
    else
        tag.AdjustmentValue = StoredText::readNumber(m_txtAdjustment->text()).value_or(0.0f);
    // Without a current row the data is invalid and reads as 0, raised here to code 1, Most
    // Recent; the time frame likewise becomes All Dates.
    tag.LogType = qint16(std::max(m_cboComponentTypes->currentData().toInt(), 1));
    tag.TimeFrame = qint16(std::max(m_cboComponentTimeFrames->currentData().toInt(), 1));
    if (tag.TimeFrame == AsOf || tag.TimeFrame == Since) {
        tag.BeginDate = m_dtpDate->date();
    } else if (tag.TimeFrame == Between) {
        tag.BeginDate = m_dtpBeginDate->date();
        tag.EndDate = m_dtpEndDate->date();
    } else if (tag.TimeFrame == Previous) {
        tag.PreviousValue = wholeNumber(m_txtPreviousValues->text());
        tag.PreviousType = qint16(m_cboPreviousTypes->currentData().toInt());
    }
    tag.Place = m_chkPlace->isChecked();
    // Reverse may still be ticked while it is disabled, so it counts only together with Place.
    tag.ReversePlace = tag.Place && m_chkReversePlace->isChecked();
    tag.PlaceTie = m_ties->checkedId() == 1 ? 1 : 2;
    tag.RoundingType = qint16(m_rounding->type());
    tag.RoundingValue = m_rounding->multiple();
    // Index 0 is None and -1 is no row at all; neither gives the tag a bar name.
    if (m_cboBars->currentIndex() > 0)
        tag.BarName = m_cboBars->currentText();
    tag.DateType = qint16(std::max(m_dates->checkedId(), 0));
    return WriteLogTag(tag);
}

// Opens the bar editor, then rebuilds the list, since bars may have been added, renamed or removed
// there. The choice is kept by ID, not by row or name, because both may have changed.
void frmLogToken::barConfigurations()
{
    const QVariant remembered = m_cboBars->currentData();
    frmBars bars(this);
    bars.exec();
    m_loading = true;
    fillBars();
    // If the remembered bar is gone, findData gives -1 and no row is selected, so the tag has no
    // bar.
    m_cboBars->setCurrentIndex(remembered.isValid() ? m_cboBars->findData(remembered) : -1);
    m_loading = false;
    // Needed although the same bar may still be chosen: its description may be new, and the
    // signals were held back during the refill.
    refresh();
}

// Without a selected log it tells the user and leaves the dialog open, with KeyID and LogTag
// untouched.
void frmLogToken::ok()
{
    CancelClicked = false;
    const std::optional<int> skillID = TagBuilderParts::selectedID(*m_lstLogs);
    if (!skillID) {
        Global().prompter().information(QStringLiteral("Log Token"),
                                        QStringLiteral("No log selected."));
        return;
    }
    KeyID = *skillID;
    // Built afresh from the controls, since the preview does not follow text that is no number.
    LogTag = BuildLogTagText();
    accept();
}
