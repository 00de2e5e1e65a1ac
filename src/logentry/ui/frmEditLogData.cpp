/*
 * Runs the modal window in which a log is edited as a table with a column for each date. Choosing
 * a log, position or date range goes through logChosen, which settles unsaved edits and then fills
 * m_grid; the table view shows it through m_model. Keys pressed in the view are caught by the
 * event filter and change the grid, and leaving a cell converts its entry with the current
 * modifiers. Edits stay in the grid until applyChanges hands it to ApplyLogData, whereas changing
 * or deleting a date acts at once. m_filling and m_applying hold back handlers while the grid is
 * rebuilt or written.
 */
#include "logentry/ui/frmEditLogData.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/Twips.h"
#include "logentry/LogDataApply.h"
#include "logentry/LogDates.h"
#include "logentry/ui/LogDataTableModel.h"
#include "logentry/ui/LogDateDialogs.h"
#include "logentry/ui/LogEntryWidgets.h"
#include "logentry/ui/TraceList.h"
#include "logentry/ui/frmEditLogAdvanced.h"
#include "logentry/ui/frmRepMaxHelp.h"
#include "model/logs/HistoryDate.h"
#include "model/organisation/SportClass.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using LogEntryWidgets::button;

namespace {

Prompter &prompter()
{
    return Global().prompter();
}

QString shortDate(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace

// buildWindow has to come first: loadLogList fills the widgets it makes and, by selecting the
// first log, fires a connection it sets up. The first grid is therefore filled before the window
// is shown.
frmEditLogData::frmEditLogData(const LogDataContext &context, const LogDataEditorInputs &inputs,
                               QWidget *parent)
    : QDialog(parent), m_context(context), m_inputs(inputs)
{
    setObjectName(QStringLiteral("frmEditLogData"));
    setWindowTitle(QStringLiteral("Edit Log Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildWindow();
    loadLogList();
    ReturnPressesOnlyTheDefault(*this);
}

// Blocks until the window closes and reports whether a refresh was requested, which a completed
// apply does. Without edit access no window is made and the answer is false.
bool frmEditLogData::Edit(const LogDataContext &context, const LogDataEditorInputs &inputs,
                          QWidget *parent)
{
    if (!CheckAccess(AccessLevels::Edit))
        return false;
    frmEditLogData window(context, inputs, parent);
    window.exec();
    return window.RefreshRequested();
}

void frmEditLogData::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame, 1);
    auto *grid = new QGridLayout(frame);

    auto *logLabel = new QLabel(QStringLiteral("Select a log to edit"), frame);
    m_lstLogs = new QTreeWidget(frame);
    m_lstLogs->setObjectName(QStringLiteral("lstLogs"));
    m_lstLogs->setHeaderHidden(true);
    m_lstLogs->setRootIsDecorated(false);
    m_lstLogs->setMinimumHeight(TwipsToPixels(1230));
    connect(m_lstLogs, &QTreeWidget::itemSelectionChanged, this, &frmEditLogData::logChosen);

    auto *traceRow = new QHBoxLayout;
    traceRow->addWidget(new QLabel(QStringLiteral("Trace"), frame));
    traceRow->addStretch();
    auto *clearTrace = button("cmdClearTrace", "Clear Trace", frame);
    auto *copyTraceButton = button("cmdCopyTrace", "Copy Trace", frame);
    traceRow->addWidget(clearTrace);
    traceRow->addWidget(copyTraceButton);
    m_lstTrace = new TraceList(frame);
    m_lstTrace->setObjectName(QStringLiteral("lstTrace"));
    connect(clearTrace, &QPushButton::clicked, m_lstTrace, &TraceList::clearLines);
    connect(copyTraceButton, &QPushButton::clicked, this, &frmEditLogData::copyTrace);

    grid->addWidget(logLabel, 0, 0);
    grid->addLayout(traceRow, 0, 1, 1, 2);
    grid->addWidget(m_lstLogs, 1, 0);
    grid->addWidget(m_lstTrace, 1, 1, 1, 2);

    auto *editingRow = new QHBoxLayout;
    m_lblEditing = new QLabel(QStringLiteral("Editing..."), frame);
    m_lblEditing->setObjectName(QStringLiteral("lblEditing"));
    editingRow->addWidget(m_lblEditing, 1);
    editingRow->addWidget(new QLabel(QStringLiteral("Position"), frame));
    m_cboPositions = new QComboBox(frame);
    m_cboPositions->setObjectName(QStringLiteral("cboPositions"));
    m_cboPositions->setMinimumWidth(TwipsToPixels(2235));
    editingRow->addWidget(m_cboPositions);
    grid->addLayout(editingRow, 2, 0, 1, 2);

    m_model = new LogDataTableModel(m_grid, this);
    m_flxLogData = new QTableView(frame);
    m_flxLogData->setObjectName(QStringLiteral("flxLogData"));
    m_flxLogData->setModel(m_model);
    // The view opens no cell editors of its own. Typing reaches the grid through the event filter
    // installed below and keyPressed.
    m_flxLogData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_flxLogData->setTabKeyNavigation(true);
    m_flxLogData->horizontalHeader()->setDefaultSectionSize(TwipsToPixels(800));
    m_flxLogData->verticalHeader()->setMinimumWidth(TwipsToPixels(1800));
    m_flxLogData->setCornerButtonEnabled(false);
    m_flxLogData->installEventFilter(this);
    m_flxLogData->hide();
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_flxLogData->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmEditLogData::currentCellChanged);
    connect(m_flxLogData, &QTableView::doubleClicked, this, &frmEditLogData::cellDoubleClicked);
    // Each date column is at least as wide as its date.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView *header = m_flxLogData->horizontalHeader();
        // The columns are measured again after a reset because their number and dates may have
        // changed. A header that needs less than 800 twips still gets that width.
        for (int column = 0; column < m_model->columnCount(); ++column)
            header->resizeSection(column,
                                  std::max(TwipsToPixels(800), header->sectionSizeHint(column)));
    });
    grid->addWidget(m_flxLogData, 3, 0, 2, 2);

    // Side by side, so that the window fits a screen 768 pixels high.
    auto *side = new QHBoxLayout;
    side->addWidget(buildModifiers(), 0, Qt::AlignTop);
    side->addWidget(buildDateRanges(), 0, Qt::AlignTop);
    grid->addLayout(side, 3, 2, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *flagRow = new QHBoxLayout;
    flagRow->addWidget(new QLabel(QStringLiteral("Log Data Flags:"), frame));
    auto *flagFrame = new QWidget(frame);
    flagFrame->setObjectName(QStringLiteral("Frame2"));
    auto *flagOptions = new QHBoxLayout(flagFrame);
    flagOptions->setContentsMargins(0, 0, 0, 0);
    m_flags = new QButtonGroup(this);
    // The ids are the flag values, so a clicked id goes to flagChosen as it is, and showFlagOption
    // can find the button from a cell's flag.
    LogEntryWidgets::addOptions(*m_flags, *flagOptions, flagFrame,
                                {{"optNone", "None", 0},
                                 {"optRetest", "Retest", LogDataFlags::Retest},
                                 {"optIgnore", "Ignore", LogDataFlags::Ignored}});
    // The buttons are looked up by flag value and so must already be in the group. The palette's
    // window colour shows behind them because auto-fill is switched on.
    for (const auto &[id, colour] :
         {std::pair{int(LogDataFlags::Retest), QColor(255, 128, 128)},
          std::pair{int(LogDataFlags::Ignored), QColor(255, 255, 128)}}) {
        QAbstractButton *b = m_flags->button(id);
        b->setAutoFillBackground(true);
        QPalette palette = b->palette();
        palette.setColor(QPalette::Window, colour);
        b->setPalette(palette);
    }
    connect(m_flags, &QButtonGroup::idClicked, this, [this](int id) { flagChosen(qint16(id)); });
    flagRow->addWidget(flagFrame);
    flagRow->addStretch();
    auto *advanced = button("cmdAdvanced", "Advanced Editing...", frame);
    connect(advanced, &QPushButton::clicked, this, &frmEditLogData::advancedEditing);
    flagRow->addWidget(advanced);
    grid->addLayout(flagRow, 5, 0, 1, 3);

    auto *bottom = new QHBoxLayout;
    // One row for each button, from left to right. A null name is the stretch that pushes the last
    // three to the right; a null handler marks a button that is connected after the loop.
    const std::tuple<const char *, const char *, void (frmEditLogData::*)()> commands[] = {
        {"cmdNewDate", "New Log Date...", &frmEditLogData::newDate},
        {"cmdEditDate", "Change Log Date...", &frmEditLogData::changeDate},
        {"cmdDeleteDate", "Delete Log Date...", &frmEditLogData::deleteDate},
        {nullptr, nullptr, nullptr},
        {"cmdDiscardChanges", "Undo Changes", &frmEditLogData::undoChanges},
        {"cmdSaveChanges", "Apply Changes", nullptr},
        {"cmdDone", "Close", nullptr}};
    for (const auto &[name, text, handler] : commands) {
        if (!name) {
            bottom->addStretch();
            continue;
        }
        QPushButton *b = button(name, text, this);
        bottom->addWidget(b);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
    }
    // applyChanges and close return bool and so do not fit the handler type of the table. Both
    // buttons are found by the names given there.
    connect(findChild<QPushButton *>(QStringLiteral("cmdSaveChanges")), &QPushButton::clicked, this,
            [this] { applyChanges(); });
    connect(findChild<QPushButton *>(QStringLiteral("cmdDone")), &QPushButton::clicked, this,
            &QDialog::close);
    outer->addLayout(bottom);
    resize(TwipsToPixels(11970), TwipsToPixels(7545));
}

QWidget *frmEditLogData::buildModifiers()
{
    auto *frame = new QGroupBox(QStringLiteral("Log Data Modifiers"), this);
    frame->setObjectName(QStringLiteral("Frame5"));
    auto *box = new QVBoxLayout(frame);
    auto *roundingBox = new QGroupBox(QStringLiteral("Rounding"), frame);
    auto *roundingOptions = new QVBoxLayout(roundingBox);
    m_rounding = new QButtonGroup(this);
    // The ids are the LogDataModifiers values, which modifiers() casts straight back; a new option
    // needs its matching value here.
    LogEntryWidgets::addOptions(*m_rounding, *roundingOptions, roundingBox,
                                {{"optRoundNone", "None", LogDataModifiers::None},
                                 {"optRoundUp", "Up", LogDataModifiers::Up},
                                 {"optRoundDown", "Down", LogDataModifiers::Down},
                                 {"optRoundNearest", "Nearest", LogDataModifiers::Nearest}});
    box->addWidget(roundingBox);
    box->addWidget(new QLabel(QStringLiteral("Multiple"), frame));
    m_cboMultiple = new QComboBox(frame);
    m_cboMultiple->setObjectName(QStringLiteral("cboMultiple"));
    // The multiple can be typed freely and is passed on as text. A bad one shows up when a cell is
    // left, as the BadMultiple outcome.
    m_cboMultiple->setEditable(true);
    m_cboMultiple->addItems(LogDataModifiers::Multiples());
    m_cboMultiple->setCurrentText(QStringLiteral("5"));
    box->addWidget(m_cboMultiple);
    box->addWidget(new QLabel(QStringLiteral("Rep Max Calc. Method"), frame));
    m_lstRMCalcMethod = new QComboBox(frame);
    m_lstRMCalcMethod->setObjectName(QStringLiteral("lstRMCalcMethod"));
    m_lstRMCalcMethod->addItems(LogDataModifiers::RepMaxMethodNames());
    m_lstRMCalcMethod->setCurrentIndex(0);
    box->addWidget(m_lstRMCalcMethod);
    auto *help = button("cmdRepMaxHelp", "Rep Max Help...", frame);
    connect(help, &QPushButton::clicked, this, [this] {
        frmRepMaxHelp window(this);
        window.exec();
    });
    box->addWidget(help);
    return frame;
}

QWidget *frmEditLogData::buildDateRanges()
{
    auto *frame = new QGroupBox(QStringLiteral("Log Dates To Show"), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto *box = new QVBoxLayout(frame);
    m_dateRange = new QButtonGroup(this);
    // The ids are keys into LogDateRanges(): with "Previous year" chosen, filter() reads the value
    // for 4. Changing an id here without that table would show the wrong span of dates.
    LogEntryWidgets::addOptions(*m_dateRange, *box, frame,
                                {{"optAllDates", "All", 0},
                                 {"opt3Months", "Previous 3 months", 1},
                                 {"opt6Months", "Previous 6 months", 2},
                                 {"opt9Months", "Previous 9 months", 3},
                                 {"opt1Year", "Previous year", 4},
                                 {"opt2Years", "Previous 2 years", 5}});
    connect(m_dateRange, &QButtonGroup::idClicked, this, [this] { logChosen(); });
    return frame;
}

void frmEditLogData::loadLogList()
{
    const LogEntries entries = LogEntriesFor(m_context, m_inputs);
    m_cboPositions->clear();
    if (m_context.sport)
        for (const auto &[text, id] : PositionChoices(*m_context.sport))
            m_cboPositions->addItem(text, id);
    // findData gives -1 for an id that is not in the list. The choice then falls back to the entry
    // with id 0, and if that is missing too, the box shows no selection.
    const int preselected = m_cboPositions->findData(m_inputs.PositionID);
    m_cboPositions->setCurrentIndex(preselected >= 0 ? preselected : m_cboPositions->findData(0));
    // Unchanged leaves the box as it is; the other values decide whether the user may switch
    // position.
    if (entries.positions != LogEntries::Unchanged)
        m_cboPositions->setEnabled(entries.positions == LogEntries::Enabled);
    // Connected here and not in buildWindow, so this method is meant to run once for a window: a
    // second call would make one choice run logChosen twice. activated comes from the user's
    // choices, not from the setCurrentIndex above.
    connect(m_cboPositions, &QComboBox::activated, this, [this] { logChosen(); });

    for (const LogEntry &entry : entries.entries) {
        auto *item = new QTreeWidgetItem(m_lstLogs, {entry.text});
        item->setData(0, Qt::UserRole, entry.skillID);
    }
    // Without a log the table stays hidden. Selecting the first item triggers logChosen, and that
    // fills the grid.
    if (m_lstLogs->topLevelItemCount() > 0) {
        m_flxLogData->show();
        m_lstLogs->setCurrentItem(m_lstLogs->topLevelItem(0));
        // Typing goes into the current cell straight away.
        m_flxLogData->setFocus();
    }
}

// Read from the controls at each call, so leaving a cell and applying use what is chosen at that
// moment.
LogDataModifiers frmEditLogData::modifiers() const
{
    LogDataModifiers m;
    m.rounding = LogDataModifiers::Rounding(m_rounding->checkedId());
    m.multiple = m_cboMultiple->currentText();
    m.method = m_lstRMCalcMethod->currentIndex();
    return m;
}

// With an empty position box currentData is an invalid variant and toInt makes it 0, the id that
// loadLogList also falls back to.
LogDataFilter frmEditLogData::filter() const
{
    LogDataFilter f;
    f.position = m_cboPositions->currentData().toInt();
    f.athleteID = m_inputs.AthleteID;
    f.daysBack = LogDateRanges().value(m_dateRange->checkedId());
    return f;
}

// True means the caller may go on. After No the edits are still in the grid, so the caller has to
// refill it or close; after Yes the answer is that of applyChanges, so an invalid entry stops the
// caller just as Cancel does.
bool frmEditLogData::settlePendingChanges()
{
    if (!m_grid.ChangesPending())
        return true;
    const Prompter::Button answer = prompter().question(
        QApplication::applicationName(),
        QStringLiteral("The changes you made to ") + m_currentLogName +
            QStringLiteral(" have not been saved.\r\n\r\nDo you want to save them now?"),
        Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, Prompter::Yes);
    if (answer == Prompter::Cancel)
        return false;
    return answer == Prompter::No || applyChanges();
}

// Answers a new log, position or date range alike. By the time it runs the controls show the new
// choice, but m_currentSkillID and m_currentLogName still name the old log, so the question and
// the save inside settlePendingChanges concern the right one. They must not be updated before that
// call.
void frmEditLogData::logChosen()
{
    if (m_filling || m_applying)
        return;
    QTreeWidgetItem *item = m_lstLogs->currentItem();
    if (!item)
        return;
    if (!settlePendingChanges()) {
        // The choices go back to what the grid still shows.
        const QSignalBlocker blocker(m_lstLogs);
        if (m_shownEntry >= 0)
            m_lstLogs->setCurrentItem(m_lstLogs->topLevelItem(m_shownEntry));
        // Setting the box and the range from code raises neither activated nor idClicked, so the
        // list alone needs its signals blocked to avoid coming back here.
        m_cboPositions->setCurrentIndex(m_shownPosition);
        if (QAbstractButton *range = m_dateRange->button(m_shownRange))
            range->setChecked(true);
        return;
    }
    // Remembers the three choices the grid is about to show, for putting them back when a later
    // change is cancelled.
    m_shownEntry = m_lstLogs->indexOfTopLevelItem(item);
    m_shownPosition = m_cboPositions->currentIndex();
    m_shownRange = m_dateRange->checkedId();
    m_currentSkillID = item->data(0, Qt::UserRole).toInt();
    m_currentLogName = item->text(0);
    m_lblEditing->setText(QStringLiteral("Currently Editing : ") + m_currentLogName);
    fillGrid();
}

// Rebuilds the grid from the stored log and drops whatever was pending, without asking; callers
// settle first where that matters. A skill id of 0 stands for no log chosen and leaves the grid
// alone.
void frmEditLogData::fillGrid()
{
    if (m_currentSkillID == 0)
        return;
    // The flag covers both steps, since the view's position may no longer fit the grid until the
    // model is reloaded. Meanwhile currentCellChanged converts no cell and logChosen returns at
    // once.
    m_filling = true;
    FillLogDataGrid(m_grid, m_context, m_currentSkillID, filter());
    m_model->reload();
    m_filling = false;
    // An empty grid has no cell to enter. Otherwise the view moves first and the grid is then told
    // its cell directly, so the two agree even if the view reports no move.
    if (m_grid.rowCount() > 0 && m_grid.columnCount() > 0) {
        setCurrent(0, 0);
        m_grid.enter({0, 0});
    }
    showFlagOption();
}

// Positions outside the grid are ignored, which lets callers step past the edge: Enter in the last
// row simply stays there.
void frmEditLogData::setCurrent(int row, int column)
{
    if (row < 0 || column < 0 || row >= m_grid.rowCount() || column >= m_grid.columnCount())
        return;
    m_flxLogData->setCurrentIndex(m_model->index(row, column));
}

// Keeps the grid's current cell in step with the view's. The old cell is converted if the grid
// still stands on it; after a refill the grid may be elsewhere, and converting then would hit the
// wrong cell. Leaving has to precede enter(), because leave() works on the grid's current cell.
void frmEditLogData::currentCellChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!m_filling && previous.isValid() &&
        m_grid.current() == LogDataGrid::Position{previous.row(), previous.column()})
        leaveCell();
    m_grid.enter(current.isValid() ? LogDataGrid::Position{current.row(), current.column()}
                                   : LogDataGrid::Position{});
    showFlagOption();
}

// Converts the entry of the current cell and returns false for an invalid one alone. With no
// usable current cell there is nothing to convert, which counts as success. A bad rounding
// multiple is reported but does not hold up the caller.
bool frmEditLogData::leaveCell()
{
    const LogDataGrid::Position at = m_grid.current();
    if (!at.valid() || at.row >= m_grid.rowCount() || at.column >= m_grid.columnCount())
        return true;
    // The position was copied before this call, so the repaint and the message name the cell that
    // was left.
    const LogDataConversion result = m_grid.leave(modifiers());
    m_model->cellChanged(at.row, at.column);
    // While an apply runs no message appears here; applyChanges reports the invalid entry from its
    // own result.
    if (result.outcome == LogDataConversion::InvalidEntry) {
        if (!m_applying)
            prompter().information(QStringLiteral("Log Entry"),
                                   QStringLiteral("Invalid entry for ") + m_grid.row(at.row).name +
                                       QStringLiteral(" on ") + m_grid.header(at.column) +
                                       QStringLiteral("."));
        return false;
    }
    if (result.outcome == LogDataConversion::BadMultiple)
        prompter().information(QStringLiteral("Rounding Multiple"),
                               QStringLiteral("Rounding multiple is invalid."));
    return true;
}

// Brings the option buttons in line with the current cell, with None when there is no cell.
// m_settingFlagOptions marks the change as the program's own, and flagChosen returns while it is
// set.
void frmEditLogData::showFlagOption()
{
    const LogDataGrid::Position at = m_grid.current();
    qint16 flag = 0;
    if (at.valid() && at.row < m_grid.rowCount() && at.column < m_grid.columnCount())
        flag = m_grid.cell(at.row, at.column).flag;
    m_settingFlagOptions = true;
    m_flags->button(flag)->setChecked(true);
    m_settingFlagOptions = false;
}

// Serves the option buttons and the keys I, N and R. The entry being typed is converted first, and
// if it is invalid the flag is not set; showFlagOption then turns the option back to the cell's
// real flag. The focus returns to the table so that typing can go on.
void frmEditLogData::flagChosen(qint16 flag)
{
    if (m_settingFlagOptions)
        return;
    const LogDataGrid::Position at = m_grid.current();
    if (at.valid() && leaveCell() && m_grid.setFlag(flag))
        cellsChanged();
    showFlagOption();
    m_flxLogData->setFocus();
}

void frmEditLogData::cellDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // cycleFlag works on the grid's current cell, so that must be the clicked one. Moving there
    // also leaves and converts the cell before it.
    if (m_grid.current() != LogDataGrid::Position{index.row(), index.column()})
        setCurrent(index.row(), index.column());
    if (leaveCell() && m_grid.cycleFlag())
        cellsChanged();
    showFlagOption();
}

LogDataGrid::Position frmEditLogData::selectionEnd() const
{
    // The selected cell farthest from the current one is the block's other corner.
    const LogDataGrid::Position at = m_grid.current();
    LogDataGrid::Position other = at;
    // Rows and columns apart are added up. With the current cell at row 2, column 1 and a block
    // reaching to row 4, column 3, the corner scores 2 + 2 = 4 and beats the other cells. With
    // nothing else selected the current cell is its own corner.
    const auto distance = [&at](int row, int column) {
        return std::abs(row - at.row) + std::abs(column - at.column);
    };
    for (const QModelIndex &index : m_flxLogData->selectionModel()->selectedIndexes())
        if (distance(index.row(), index.column()) > distance(other.row, other.column))
            other = {index.row(), index.column()};
    return other;
}

// Repaints the current cell, so it suits edits that touch that one cell; a wider change calls
// cellChanged(-1, -1) instead.
void frmEditLogData::cellsChanged()
{
    const LogDataGrid::Position at = m_grid.current();
    m_model->cellChanged(at.row, at.column);
}

bool frmEditLogData::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps a handled key from the table and the dialog, so Escape in a cell undoes
    // typing and does not close the window. Keys that keyPressed turns down, such as the arrows,
    // go on to the table.
    if (watched == m_flxLogData && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (keyPressed(key->key(), key->text(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up. During an apply that holds for any key, and without a
// current cell for none.
bool frmEditLogData::keyPressed(int key, const QString &text, Qt::KeyboardModifiers keyModifiers)
{
    if (m_applying)
        return true;
    const LogDataGrid::Position at = m_grid.current();
    if (!at.valid())
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moves down a row; currentCellChanged then converts the cell that was left.
        setCurrent(at.row + 1, at.column);
        return true;
    case Qt::Key_Escape:
        m_grid.escape();
        cellsChanged();
        return true;
    case Qt::Key_Backspace:
        m_grid.backspace();
        cellsChanged();
        return true;
    case Qt::Key_Delete:
        // Clears from the current cell to the far corner of the selection, hence the repaint of
        // more than one cell.
        m_grid.clearBlock(at, selectionEnd());
        m_model->cellChanged(-1, -1);
        return true;
    // These letters are caught before the typing branch below, so they set flags and do not end up
    // in an entry.
    case Qt::Key_I:
        flagChosen(LogDataFlags::Ignored);
        return true;
    case Qt::Key_N:
        flagChosen(0);
        return true;
    case Qt::Key_R:
        flagChosen(LogDataFlags::Retest);
        return true;
    default:
        break;
    }
    // A plain printable character is used up even when the grid refuses it, which keeps the
    // table's own keyboard search from jumping to another cell. Tab is not printable and so still
    // moves between cells.
    if (text.size() == 1 && text.at(0).isPrint() &&
        !(keyModifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_grid.type(text.at(0)))
            cellsChanged();
        return true;
    }
    return false;
}

// Writes the grid and returns true if the apply completed. Without a log, or during another apply,
// it does nothing and returns false, and settlePendingChanges passes that on to its caller.
bool frmEditLogData::applyChanges()
{
    if (m_applying || m_currentSkillID == 0)
        return false;
    // Set before the work starts and cleared before the result is handled, so that the messages
    // and the refill below run with the window working normally again.
    m_applying = true;
    setBusy(true);
    const LogDataApplyResult result = ApplyLogData(
        m_grid, m_context, m_currentSkillID, modifiers(),
        [this](const QString &line) { m_lstTrace->add(line); }, &Global().progress());
    // TraceList holds lines back until a block has gathered, so the last ones would stay out of
    // the list, and out of Copy Trace, without this call.
    m_lstTrace->showWaiting();
    setBusy(false);
    m_applying = false;
    switch (result.status) {
    case LogDataApplyResult::Completed:
        m_refreshRequested = true;
        // The grid is read again so that it shows what is now stored, with nothing pending.
        fillGrid();
        return true;
    case LogDataApplyResult::InvalidEntry:
        prompter().information(QStringLiteral("Save Changes"),
                               QStringLiteral("Cannot save.  There is an invalid entry for ") +
                                   m_grid.row(result.invalid.row).name + QStringLiteral(" on ") +
                                   m_grid.header(result.invalid.column) + QStringLiteral("."));
        // Takes the user to the entry to correct; the edits stay in the grid, as they do for other
        // unfinished results.
        setCurrent(result.invalid.row, result.invalid.column);
        return false;
    default:
        m_model->cellChanged(-1, -1);
        return false;
    }
}

void frmEditLogData::setBusy(bool busy)
{
    // No input reaches the window while the changes are written and ranked.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // Disabling the direct children takes in what lies inside them. A position box that
    // loadLogList disabled sits deeper and keeps its own state when its frame is enabled again.
    // The calls must come in pairs, as the override cursors are stacked.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(!busy);
    // A disabled widget loses the focus, so it is given back to the table.
    if (!busy)
        m_flxLogData->setFocus();
}

void frmEditLogData::copyTrace()
{
    QApplication::clipboard()->setText(m_lstTrace->text());
}

void frmEditLogData::undoChanges()
{
    // Undo is a refill: it drops the edits of the whole log, not just the last one, and asks no
    // question.
    fillGrid();
}

void frmEditLogData::advancedEditing()
{
    // The entry being typed is converted first, so that the bulk edit works on the finished value.
    leaveCell();
    frmEditLogAdvanced window(m_grid, m_grid.current(), selectionEnd(), this);
    window.exec();
    // The bulk edit may have touched many cells and also the current cell's flag, so both the
    // table and the flag options are brought up to date.
    m_model->cellChanged(-1, -1);
    showFlagOption();
}

void frmEditLogData::newDate()
{
    frmNewDate dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Leaves the cell before the new column goes in, while the grid's position still means the
    // cell that was being edited.
    leaveCell();
    const int column = m_grid.insertDate(dialog.NewDate());
    // A negative result is a reason and not a column: DateOutOfRange has its own message, and
    // others are taken as a date already in use.
    if (column < 0) {
        prompter().information(QStringLiteral("Invalid Log Date"),
                               column == LogDataGrid::DateOutOfRange
                                   ? HistoryDate::rangeMessage()
                                   : QStringLiteral("This date is already in use."));
        return;
    }
    // The row is kept across the reload and the new date's column becomes current. Without a
    // current row, a negative one is raised to 0.
    const LogDataGrid::Position at = m_grid.current();
    m_filling = true;
    m_model->reload();
    m_filling = false;
    setCurrent(std::max(at.row, 0), column);
}

// Acts on the stored log at once, so unsaved edits are settled before the dialog opens. The grid
// is filled again afterwards whatever the outcome, including a refused change.
void frmEditLogData::changeDate()
{
    if (m_grid.columnCount() == 0 || !settlePendingChanges())
        return;
    // The refill must come before the dialog is made, because the dialog copies the grid's dates
    // and column numbers in its constructor.
    if (m_grid.ChangesPending())
        fillGrid(); // the user dropped them
    frmEditDate dialog(m_grid, this);
    // Highlights the clicked date's column in the table behind the dialog while that is still
    // open.
    connect(&dialog, &LogDateDialog::columnChosen, this,
            [this](int column) { m_flxLogData->selectColumn(column); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDate oldDate = dialog.OldDate();
    const QDate newDate = dialog.NewDate();
    if (prompter().question(QStringLiteral("Change Date"),
                            QStringLiteral("Are you sure you want to change ") +
                                shortDate(oldDate) + QStringLiteral(" to ") + shortDate(newDate) +
                                QStringLiteral("?  This action cannot be undone."),
                            Prompter::Buttons::YesNo, Prompter::Icon::Question,
                            Prompter::No) != Prompter::Yes)
        return;
    const LogDates::Outcome outcome =
        LogDates::Change(m_grid, m_context, m_currentSkillID, oldDate, newDate);
    // The new date can still be refused here, although the dialog accepted it: the dialog compared
    // it with the old date alone, and this outcome names an athlete for whom it is taken.
    if (outcome.status == LogDates::Outcome::DateTaken)
        prompter().information(QStringLiteral("Change Date"),
                               LogDates::DateTakenMessage(outcome.athlete, newDate));
    else if (outcome.status == LogDates::Outcome::OutOfRange)
        prompter().information(QStringLiteral("Change Date"), HistoryDate::rangeMessage());
    fillGrid();
}

// Follows the steps of changeDate: settle, refill if edits were dropped, choose, confirm with No
// as the default, act, refill. The dialog lets OK through only with a valid date, so the date
// needs no check here.
void frmEditLogData::deleteDate()
{
    if (m_grid.columnCount() == 0 || !settlePendingChanges())
        return;
    if (m_grid.ChangesPending())
        fillGrid();
    frmDeleteDate dialog(m_grid, this);
    connect(&dialog, &LogDateDialog::columnChosen, this,
            [this](int column) { m_flxLogData->selectColumn(column); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDate date = dialog.DeleteDate();
    if (prompter().question(QStringLiteral("Delete Date"),
                            QStringLiteral("Are you sure you want to delete ") + shortDate(date) +
                                QStringLiteral("?  This action cannot be undone."),
                            Prompter::Buttons::YesNo, Prompter::Icon::Question,
                            Prompter::No) != Prompter::Yes)
        return;
    LogDates::Delete(m_grid, m_context, m_currentSkillID, date);
    fillGrid();
}

void frmEditLogData::reject()
{
    // Closing, by "Close", the close box or Escape outside the grid, settles
    // the pending changes first; the window stays open when that is cancelled.
    if (m_applying)
        return;
    // Converts the entry in progress before the grid is asked about pending changes.
    leaveCell();
    if (!settlePendingChanges())
        return;
    QDialog::reject();
}
