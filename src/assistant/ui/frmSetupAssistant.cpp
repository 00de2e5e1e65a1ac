/*
 * Walks the user through ten stacked steps and hands the result to SetupFinish. The constructor
 * builds the pages once. After that next() calls ValidateStep, which copies the current page into
 * m_state and sets m_nextStep, and ShowStep then brings the page being entered up to date from
 * m_state and the model. Preset and report ticks stay in their widgets until finish() gathers
 * them, and nothing is written before that. The step numbers are shared by the stack,
 * ValidateStep, ShowStep and the step constants, so moving a step means changing all of them.
 */
#include "assistant/ui/frmSetupAssistant.h"

#include "assistant/AssistantPresets.h"
#include "assistant/AssistantReports.h"
#include "assistant/SetupFinish.h"
#include "assistant/ui/ColourPanel.h"
#include "assistant/ui/frmSkillNotFound.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteTestFill.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/Positions.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/DesignerPreview.h"
#include "reports/ui/frmCardPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const QString Title = QStringLiteral("Training Program Assistant");
// Lengths given in twips, 1440 to the inch, become pixels at 96 to the inch: 11490 / 15 = 766 and
// 7995 / 15 = 533.
constexpr int TwipsPerPixel = 15;
// Marks the group headings in the Logs list of the Rankings step. Real rows there carry 0 or a box
// index, neither of which is negative, so -1 cannot be mistaken for one.
constexpr int HeaderItem = -1;
constexpr int SmallestZoom = 10;
constexpr int LargestZoom = 200;
constexpr int LargerViewZoom = 40;
// These two must equal the page indexes given in buildLogs and buildRankings, because finish()
// jumps straight to them.
constexpr int LogsStep = 4;
constexpr int RankingsStep = 5;

// Gives numbered widgets their object names, for instance txtLogNames3 for row 3. The numbers
// start at 0, although the labels on screen start at 1.
QString name(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

// The row picked in the list: the current one, when it is selected.
const QListWidgetItem *picked(const QListWidget &list)
{
    // A list can have a current row that is not selected, for example after merely receiving the
    // keyboard focus. Taking the current row alone would accept a choice the user never made.
    const QListWidgetItem *item = list.currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Spaces alone count as blank. This only tests the text: whether a name is also stored trimmed is
// decided in ValidateStep, which trims position and athlete names and keeps the others as typed.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmSetupAssistant::frmSetupAssistant(QWidget *parent)
    : QDialog(parent), m_steps(new QStackedWidget(this)),
      m_cmdBack(new QPushButton(QStringLiteral("< Back"), this)),
      m_cmdNext(new QPushButton(QStringLiteral("Next >"), this)),
      m_cmdDone(new QPushButton(QStringLiteral("Cancel/Finish"), this))
{
    setObjectName(QStringLiteral("frmSetupAssistant"));
    setWindowTitle(QStringLiteral("Vantrel Setup Assistant"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    m_cmdDone->setObjectName(QStringLiteral("cmdDone"));

    // The pages must be built in index order. A stacked widget appends when asked to insert beyond
    // its end, so a page built too early would land at a lower index than the one ShowStep uses
    // for it.
    buildWelcome();
    buildProgram();
    buildSport();
    buildPositions();
    buildLogs();
    buildRankings();
    buildReports();
    buildTeams();
    buildAthletes();
    buildFinish();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdBack);
    buttons->addWidget(m_cmdNext);
    buttons->addSpacing(20);
    buttons->addWidget(m_cmdDone);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_steps, 1);
    layout->addLayout(buttons);
    // 11490 x 7995 twips, or more where the screen's fonts need it.
    setMinimumSize(11490 / TwipsPerPixel, 7995 / TwipsPerPixel);
    resize(sizeHint().expandedTo(minimumSize()));

    // Enter presses Next, and only Next: at the last step, where Next is off,
    // it does nothing.
    m_cmdNext->setDefault(true);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmSetupAssistant::next);
    connect(m_cmdBack, &QPushButton::clicked, this, &frmSetupAssistant::back);
    connect(m_cmdDone, &QPushButton::clicked, this, &frmSetupAssistant::finish);

    // The resets go through the check box arrays, so they can run only after buildLogs and
    // buildRankings have filled them.
    ResetLogCheckBoxes();
    ResetRankingCheckBoxes();
    m_currentStep = 0;
    ShowStep();
    ReturnPressesOnlyTheDefault(*this);
}

frmSetupAssistant::~frmSetupAssistant()
{
    // The larger preview is a window of its own that can still be open here, so it is taken down
    // together with the assistant.
    delete m_largerView;
}

// Builds the frame that the ten pages share, a white header with title and text above an empty
// area, and puts it into the stack. The returned content widget has no layout yet; each build
// function has to give it one.
QWidget *frmSetupAssistant::step(int index, const QString &caption, const QString &title,
                                 const QString &body)
{
    auto *frame = new QGroupBox(caption, m_steps);
    frame->setObjectName(name("fraSteps", index));
    auto *header = new QFrame(frame);
    header->setObjectName(name("pctHeader", index));
    // A plain child widget does not paint its own background, so the white palette set below would
    // not show without this.
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    auto *lblTitle = new QLabel(title, header);
    lblTitle->setObjectName(name("lblHeaderTitle", index));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    // The title is at least 9.75 points. A font sized in pixels reports -1 as its point size, and
    // the maximum turns that into 9.75 as well.
    bold.setPointSizeF(std::max(9.75, bold.pointSizeF()));
    lblTitle->setFont(bold);
    auto *lblBody = wrapped(body, header);
    lblBody->setObjectName(name("lblHeaderBody", index));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(lblTitle);
    headerLayout->addWidget(lblBody);
    auto *content = new QWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(header);
    layout->addWidget(content, 1);
    m_steps->insertWidget(index, frame);
    return content;
}

void frmSetupAssistant::buildWelcome()
{
    QWidget *content = step(
        0, QStringLiteral("0 - Welcome"), QStringLiteral("Vantrel Setup Assistant"),
        QStringLiteral("The Setup Assistant will help you configure Vantrel for use.  It is "
                       "especially useful when using Vantrel for the first time.  You can use the "
                       "Assistant anytime you like, but you will find find that as you become "
                       "more familiar with how Vantrel works, you will become less dependent on "
                       "the Assistant."));
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(wrapped(
        QStringLiteral("Setup Assistant configures Vantrel for basic use.  Most of the "
                       "capabilities of Vantrel are intentionally left out of the Setup Assistant "
                       "for the sake of simplicity.  While using the Assistant you only have "
                       "access to the basic configuration options.  But outside of the Assistant, "
                       "you can make any changes and modifications you want, and take advantage "
                       "of the full power of Vantrel."),
        content));
    layout->addWidget(
        wrapped(QStringLiteral("The Setup Assistant will guide you through the following steps:"),
                content));
    for (const char *line :
         {"1.   Creating your Training Program", "2.   Adding Sports",
          "3.   Adding player Positions",
          "4.   Creating basic Logs for storing your testing and performance "
          "data",
          "5.   Creating basic Rankings to allow you to compare and evaluate "
          "your athletes",
          "6.   Creating basic Reports and Workout Cards", "7.   Adding Teams and Athletes"}) {
        auto *label = new QLabel(QString::fromUtf8(line), content);
        label->setIndent(30);
        layout->addWidget(label);
    }
    layout->addWidget(
        wrapped(QStringLiteral("Click NEXT when you're ready to begin....."), content));
    layout->addStretch();
}

// The choice of a step between a new one and an existing one, in rows row
// and row + 1 of the layout. Typing a name chooses a new one; a click in the
// list chooses an existing one, and that choice clears the name.
frmSetupAssistant::NewOrExisting frmSetupAssistant::newOrExisting(QWidget *content,
                                                                  QGridLayout &layout, int row,
                                                                  const QString &what,
                                                                  const QString &newCaption,
                                                                  const QString &existingCaption)
{
    // Radio buttons with the same parent exclude each other unless they are put into a group.
    // Sharing content as parent is therefore enough here, and on the Teams step it also ties these
    // two to the "No team changes" button, making one set of three.
    const NewOrExisting choice{new QRadioButton(newCaption, content),
                               new QRadioButton(existingCaption, content), new QLineEdit(content),
                               new QListWidget(content)};
    choice.newOption->setObjectName(QStringLiteral("optNew") + what);
    choice.existingOption->setObjectName(QStringLiteral("optExisting") + what);
    choice.name->setObjectName(QStringLiteral("txt") + what + QStringLiteral("Name"));
    choice.list->setObjectName(QStringLiteral("lst") + what + QStringLiteral("Name"));
    // Lets eventFilter see the box receive the focus, so that its text gets selected.
    choice.name->installEventFilter(this);
    layout.addWidget(choice.newOption, row, 0);
    layout.addWidget(choice.name, row + 1, 0, Qt::AlignTop);
    layout.addWidget(choice.existingOption, row, 1);
    layout.addWidget(choice.list, row + 1, 1);
    // The lambdas copy choice, which holds only pointers, because the local variable is gone by
    // the time a signal arrives.
    connect(choice.existingOption, &QRadioButton::toggled, this, [choice](bool on) {
        if (on)
            choice.name->clear();
    });
    // Checking the option fires toggled above, which clears the typed name. This connection is
    // made before a page adds its own handlers for the same list, so on a click the option has
    // already switched when those run.
    connect(choice.list, &QListWidget::itemClicked, this,
            [choice] { choice.existingOption->setChecked(true); });
    // textEdited reports only what the user types. With textChanged, the clear() above would also
    // arrive here, check the new option again and so undo the choice just made in the list.
    connect(choice.name, &QLineEdit::textEdited, this,
            [choice] { choice.newOption->setChecked(true); });
    return choice;
}

void frmSetupAssistant::buildProgram()
{
    QWidget *content =
        step(1, QStringLiteral("1 - Training Program"), QStringLiteral("Training Program"),
             QStringLiteral("The Assistant needs to know some information about "
                            "the training program you want to set up."));
    auto *layout = new QGridLayout(content);
    m_program = newOrExisting(content, *layout, 0, QStringLiteral("Program"),
                              QStringLiteral("Set up a new Training Program"),
                              QStringLiteral("Make changes to an existing Training Program"));
    m_program.newOption->setChecked(true);

    // Another program has other sports.
    connect(m_program.list, &QListWidget::itemClicked, this, [this] { m_sport.list->clear(); });
    // ShowStep fills the sport list only when it is empty, so emptying it here is what makes it
    // load the sports of the program now chosen.
    connect(m_program.name, &QLineEdit::textEdited, this, [this] { m_sport.list->clear(); });
}

void frmSetupAssistant::buildSport()
{
    QWidget *content = step(2, QStringLiteral("2 - Sport"), QStringLiteral("Sport"),
                            QStringLiteral("The Assistant needs to know which sport you will be "
                                           "working with."));
    auto *layout = new QGridLayout(content);
    m_sport = newOrExisting(content, *layout, 0, QStringLiteral("Sport"),
                            QStringLiteral("Add a new sport"),
                            QStringLiteral("Make changes to an existing sport"));
    // Checked before the handlers below are connected. They clear the position boxes and reset the
    // log boxes, which buildPositions and buildLogs have not created yet at this point.
    m_sport.newOption->setChecked(true);

    connect(m_sport.existingOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ResetLogCheckBoxes();
    });
    // The position and log boxes may still show and lock what an existing sport has. A new sport
    // has none of it, so both are emptied and freed. Switching the option off needs nothing here,
    // as the handler above takes that case.
    connect(m_sport.newOption, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        clearPositions();
        ResetLogCheckBoxes();
    });
    // A click on a sport drops what was shown for the previous one, even when the existing option
    // was already on and toggled does not fire. The emptied team list makes ShowStep load the
    // teams of this sport when the Teams step is next entered.
    connect(m_sport.list, &QListWidget::itemClicked, this, [this] {
        clearPositions();
        ResetLogCheckBoxes();
        m_team.list->clear();
    });
}

void frmSetupAssistant::buildPositions()
{
    QWidget *content =
        step(3, QStringLiteral("3 - Positions"), QStringLiteral("Positions"),
             QStringLiteral("You can assign positions to the athletes in this sport.  To do so, "
                            "the Assistant needs to know the name of each position an athlete "
                            "can occupy."));
    auto *layout = new QGridLayout(content);
    for (int i = 0; i < SetupChoices::PositionCount; ++i) {
        auto *box = new QLineEdit(content);
        box->setObjectName(name("txtPositionName", i));
        box->installEventFilter(this);
        m_txtPositionName[std::size_t(i)] = box;
        // The boxes fill three blocks of five rows, each block a label column and a box column.
        // Box 7 gets column (7 / 5) * 2 = 2 for its label, column 3 for itself and row 7 % 5 = 2.
        // Row 5 stays free for the preset buttons, which span the six columns.
        const int column = (i / 5) * 2;
        layout->addWidget(new QLabel(QStringLiteral("Position %1").arg(i + 1), content), i % 5,
                          column);
        layout->addWidget(box, i % 5, column + 1);
    }
    auto *presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Presets:"), content));
    const std::pair<const char *, const QString *> buttons[] = {
        {"Football", &AssistantPresets::Football},
        {"Basketball", &AssistantPresets::Basketball},
        {"Baseball/Softball", &AssistantPresets::BaseballSoftball},
        {"Track and Field", &AssistantPresets::TrackAndField}};
    // Matched by position with the table above: a preset added or moved there needs the same
    // change here.
    const char *objectNames[] = {"cmdFootballPositions", "cmdBasketballPositions",
                                 "cmdBaseballPositions", "cmdTrackPositions"};
    for (std::size_t b = 0; b < std::size(buttons); ++b) {
        auto *button = new QPushButton(QString::fromUtf8(buttons[b].first), content);
        button->setObjectName(QLatin1String(objectNames[b]));
        // The text is copied so that the click handler owns it; the local table no longer exists
        // when the button is pressed.
        const QString preset = *buttons[b].second;
        connect(button, &QPushButton::clicked, this, [this, preset] { applyPreset(preset); });
        presets->addWidget(button);
    }
    presets->addStretch();
    layout->addLayout(presets, 5, 0, 1, 6);
    layout->setRowStretch(6, 1);
}

void frmSetupAssistant::buildLogs()
{
    QWidget *content = step(
        4, QStringLiteral("4 - Logs"), QStringLiteral("Logs"),
        QStringLiteral("Vantrel uses logs to store the testing and performance data for your "
                       "athletes.  Logs can be created for any measurement that can represented "
                       "by a number.  Weight, speed, distance, time and game stats are typical "
                       "examples.  "));
    auto *tabs = new QTabWidget(content);
    tabs->setObjectName(QStringLiteral("tabLogs"));
    // Every tab shows whole: the window widens rather than hide one behind
    // scroll arrows.
    tabs->setUsesScrollButtons(false);
    auto *presets = new QWidget(tabs);
    auto *grid = new QGridLayout(presets);
    const auto &boxes = AssistantPresets::LogBoxes();
    // The index of a box is its identity. Entry i of m_chkLogs, of the preset table and of
    // SetupChoices::LogBoxes belong together, and ShowStep and finish() rely on it.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(boxes[i].caption), presets);
        box->setObjectName(name("chkLogs", int(i)));
        box->setProperty("tag", QString::fromUtf8(boxes[i].tag));
        m_chkLogs[i] = box;
        // Eight boxes go down each column before the next begins: box 10 lands in row 10 % 8 = 2
        // of column 10 / 8 = 1. Row 8 below them holds the two buttons.
        grid->addWidget(box, int(i) % 8, int(i) / 8);
    }
    auto *selectAll = new QPushButton(QStringLiteral("Select All"), presets);
    selectAll->setObjectName(QStringLiteral("cmdSelectAllLogs"));
    auto *clearAll = new QPushButton(QStringLiteral("Clear All"), presets);
    clearAll->setObjectName(QStringLiteral("cmdClearAllLogs"));
    grid->addWidget(selectAll, 8, 0);
    grid->addWidget(clearAll, 8, 1);
    grid->setRowStretch(9, 1);
    // Disabled boxes stand for logs the sport already has. They must stay ticked under Clear All,
    // because the Rankings step offers the ticked logs, these included.
    const auto tickLogs = [this](bool on) {
        for (QCheckBox *box : m_chkLogs)
            if (box->isEnabled())
                box->setChecked(on);
    };
    connect(selectAll, &QPushButton::clicked, this, [tickLogs] { tickLogs(true); });
    connect(clearAll, &QPushButton::clicked, this, [tickLogs] { tickLogs(false); });
    tabs->addTab(presets, QStringLiteral("Strength and Conditioning Presets"));

    auto *own = new QWidget(tabs);
    auto *rows = new QGridLayout(own);
    rows->addWidget(new QLabel(QStringLiteral("Log Name"), own), 0, 0);
    rows->addWidget(new QLabel(QStringLiteral("Improvement Direction"), own), 0, 1, 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("Graph Line Color"), own), 0, 3);
    for (int i = 0; i < SetupChoices::OwnLogCount; ++i) {
        const auto at = std::size_t(i);
        m_txtLogNames[at] = new QLineEdit(own);
        m_txtLogNames[at]->setObjectName(name("txtLogNames", i));
        m_optMore[at] = new QRadioButton(QStringLiteral("More is better"), own);
        m_optMore[at]->setObjectName(name("optMore", i));
        m_optMore[at]->setChecked(true);
        auto *less = new QRadioButton(QStringLiteral("Less is better"), own);
        less->setObjectName(name("optLess", i));
        // Each row needs a group of its own. The buttons of the ten rows have the same parent, so
        // without groups they would form one exclusive set and only one row could keep its
        // direction.
        auto *direction = new QButtonGroup(own);
        direction->addButton(m_optMore[at]);
        direction->addButton(less);
        m_hscLineColor[at] = new QScrollBar(Qt::Horizontal, own);
        m_hscLineColor[at]->setObjectName(name("hscLineColor", i));
        m_pnlLineColor[at] = new QWidget(own);
        m_pnlLineColor[at]->setObjectName(name("pnlLineColor", i));
        rows->addWidget(m_txtLogNames[at], i + 1, 0);
        rows->addWidget(m_optMore[at], i + 1, 1);
        rows->addWidget(less, i + 1, 2);
        rows->addLayout(ColourPanel::build(own, m_hscLineColor[at], m_pnlLineColor[at]), i + 1, 3);
        // ColourPanel::build has already set the bar to 1, and the handler below is not connected
        // until later, so the first colour has to be stored and painted by hand.
        m_lineColours[at] = AssistantPresets::LineColors()[0];
        ColourPanel::paint(m_pnlLineColor[at], m_lineColours[at]);
        connect(m_hscLineColor[at], &QScrollBar::valueChanged, this, [this, at](int value) {
            // Bar positions start at 1 and the colour table at 0, so position 1 reads entry 0 and
            // position 37 reads entry 36.
            m_lineColours[at] = AssistantPresets::LineColors()[std::size_t(value - 1)];
            ColourPanel::paint(m_pnlLineColor[at], m_lineColours[at]);
        });
    }
    tabs->addTab(own, QStringLiteral("Build Your Own Logs"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
}

void frmSetupAssistant::buildRankings()
{
    QWidget *content = step(
        5, QStringLiteral("5 - Rankings"), QStringLiteral("Rankings"),
        QStringLiteral("Rankings are used to compare the performance of your athletes to each "
                       "other.  You can create as many rankings as you want, and each one can be "
                       "as simple or as complex as needed."));
    auto *tabs = new QTabWidget(content);
    tabs->setObjectName(QStringLiteral("tabRankings"));
    // Every tab shows whole: the window widens rather than hide one behind
    // scroll arrows.
    tabs->setUsesScrollButtons(false);
    auto *combined = new QWidget(tabs);
    auto *combinedLayout = new QVBoxLayout(combined);
    auto *individual = new QWidget(tabs);
    auto *grid = new QGridLayout(individual);
    const auto &boxes = AssistantPresets::RankingBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The table lists the combined rankings first, and FirstIndividualRanking is the index
        // where the others begin. One index still runs through both tabs, so a box is found in
        // m_chkRankings by its place in the table.
        const bool isCombined = int(i) < AssistantPresets::FirstIndividualRanking;
        auto *box =
            new QCheckBox(QString::fromUtf8(boxes[i].caption), isCombined ? combined : individual);
        box->setObjectName(name("chkRankings", int(i)));
        box->setProperty("tag", QString::fromUtf8(boxes[i].tag));
        m_chkRankings[i] = box;
        if (isCombined) {
            combinedLayout->addWidget(box);
        } else {
            // Counting restarts at 0 for the individual boxes so that their grid fills from the
            // top. The tenth of them has at = 9 and goes to row 1, column 1.
            const int at = int(i) - AssistantPresets::FirstIndividualRanking;
            grid->addWidget(box, at % 8, at / 8);
        }
    }
    combinedLayout->addStretch();
    auto *selectAll = new QPushButton(QStringLiteral("Select All"), individual);
    selectAll->setObjectName(QStringLiteral("cmdSelectAllRankings"));
    auto *clearAll = new QPushButton(QStringLiteral("Clear All"), individual);
    clearAll->setObjectName(QStringLiteral("cmdClearAllRankings"));
    grid->addWidget(selectAll, 8, 0);
    grid->addWidget(clearAll, 8, 1);
    grid->setRowStretch(9, 1);
    // The two buttons belong to the Individual tab, so the loop starts behind the combined boxes
    // and leaves their ticks alone. Disabled boxes are passed over too, as they show rankings the
    // sport already has.
    const auto tickRankings = [this](bool on) {
        for (std::size_t i = AssistantPresets::FirstIndividualRanking; i < m_chkRankings.size();
             ++i)
            if (m_chkRankings[i]->isEnabled())
                m_chkRankings[i]->setChecked(on);
    };
    connect(selectAll, &QPushButton::clicked, this, [tickRankings] { tickRankings(true); });
    connect(clearAll, &QPushButton::clicked, this, [tickRankings] { tickRankings(false); });
    tabs->addTab(combined, QStringLiteral("Strength and Conditioning Presets - Combined"));
    tabs->addTab(individual, QStringLiteral("Strength and Conditioning Presets - Individual"));

    auto *own = new QWidget(tabs);
    m_txtRankingName = new QLineEdit(own);
    m_txtRankingName->setObjectName(QStringLiteral("txtRankingName"));
    m_lstLogs = new QListWidget(own);
    m_lstLogs->setObjectName(QStringLiteral("lstLogs"));
    // Each click switches one row on or off, so several logs can be gathered for one ranking
    // without holding a key.
    m_lstLogs->setSelectionMode(QAbstractItemView::MultiSelection);
    m_optSumTest = new QRadioButton(QStringLiteral("Sum Tests"), own);
    m_optSumTest->setObjectName(QStringLiteral("optSumTest"));
    m_optSumTest->setChecked(true);
    m_optSumPlace = new QRadioButton(QStringLiteral("Sum Places"), own);
    m_optSumPlace->setObjectName(QStringLiteral("optSumPlace"));
    auto *add = new QPushButton(QStringLiteral("Add Your New Ranking to the List    >>"), own);
    add->setObjectName(QStringLiteral("cmdAddRanking"));
    m_lstRankingsSoFar = new QListWidget(own);
    m_lstRankingsSoFar->setObjectName(QStringLiteral("lstRankingsSoFar"));
    auto *remove = new QPushButton(QStringLiteral("<<    Remove the Selected Ranking"), own);
    remove->setObjectName(QStringLiteral("cmdRemoveRanking"));
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Ranking Name"), own));
    left->addWidget(m_txtRankingName);
    left->addWidget(new QLabel(QStringLiteral("Logs"), own));
    left->addWidget(m_lstLogs, 1);
    left->addWidget(m_optSumTest);
    left->addWidget(m_optSumPlace);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Rankings you've added so far"), own));
    right->addWidget(m_lstRankingsSoFar, 1);
    auto *ownLayout = new QHBoxLayout(own);
    ownLayout->addLayout(left, 2);
    ownLayout->addLayout(middle, 1);
    ownLayout->addLayout(right, 2);
    tabs->addTab(own, QStringLiteral("Build Your Own Rankings"));
    // A heading that is clicked loses its selection at once. addRanking filters headings out
    // again, because a row can also be selected from the keyboard, without a click.
    connect(m_lstLogs, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
        if (item->data(Qt::UserRole).toInt() == HeaderItem)
            item->setSelected(false);
    });
    connect(add, &QPushButton::clicked, this, &frmSetupAssistant::addRanking);
    connect(remove, &QPushButton::clicked, this, &frmSetupAssistant::removeRanking);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
}

void frmSetupAssistant::buildReports()
{
    QWidget *content =
        step(6, QStringLiteral("6 - Reports"), QStringLiteral("Reports"),
             QStringLiteral("Reports can be created for any purpose.  Examples are workouts cards, "
                            "contact lists, ranking reports, progress reports, etc.  The Assistant "
                            "contains a few pre-built reports that you can use to get started."));
    m_lstReports1 = new QListWidget(content);
    m_lstReports1->setObjectName(QStringLiteral("lstReports1"));
    m_document = new PrintDocument(this);
    // The document and the percentage label both start from m_previewZoom, and zoomPreview changes
    // the three together.
    m_document->setZoom(m_previewZoom);
    m_vspCardPreview = new PrintPreview(content);
    m_vspCardPreview->setObjectName(QStringLiteral("vspCardPreview"));
    m_vspCardPreview->setDocument(m_document);
    auto *zoomOut = new QPushButton(QStringLiteral("-"), content);
    zoomOut->setObjectName(QStringLiteral("cmdPreviewZoomOut"));
    auto *zoomIn = new QPushButton(QStringLiteral("+"), content);
    zoomIn->setObjectName(QStringLiteral("cmdPreviewZoomIn"));
    m_lblPreviewZoom = new QLabel(QString::number(m_previewZoom) + QLatin1Char('%'), content);
    m_lblPreviewZoom->setObjectName(QStringLiteral("lblPreviewZoom"));
    auto *larger = new QPushButton(QStringLiteral("Show/Hide Larger View"), content);
    larger->setObjectName(QStringLiteral("cmdPreviewWindow"));
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Available Reports"), content));
    left->addWidget(m_lstReports1, 1);
    auto *zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel(QStringLiteral("Zoom"), content));
    zoom->addWidget(zoomOut);
    zoom->addWidget(m_lblPreviewZoom);
    zoom->addWidget(zoomIn);
    zoom->addStretch();
    zoom->addWidget(larger);
    auto *right = new QVBoxLayout;
    right->addWidget(m_vspCardPreview, 1);
    right->addLayout(zoom);
    auto *layout = new QHBoxLayout(content);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    // The preview follows the current template, by mouse or by keyboard.
    connect(m_lstReports1, &QListWidget::currentItemChanged, this,
            &frmSetupAssistant::previewCurrentReport);
    // The step is in percentage points. zoomPreview decides whether the new value is within its
    // limits.
    connect(zoomIn, &QPushButton::clicked, this, [this] { zoomPreview(10); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { zoomPreview(-10); });
    connect(larger, &QPushButton::clicked, this, &frmSetupAssistant::toggleLargerView);
}

void frmSetupAssistant::buildTeams()
{
    QWidget *content = step(7, QStringLiteral("7 - Teams"), QStringLiteral("Teams"),
                            QStringLiteral("The assistant can help you with adding new teams or "
                                           "with making changes to existing teams."));
    m_optNoTeamChanges = new QRadioButton(QStringLiteral("No team changes at this time"), content);
    m_optNoTeamChanges->setObjectName(QStringLiteral("optNoTeamChanges"));
    // With this default, a user who just presses Next goes from Teams straight to Finish and never
    // sees the Athletes step.
    m_optNoTeamChanges->setChecked(true);
    auto *layout = new QGridLayout(content);
    layout->addWidget(m_optNoTeamChanges, 0, 0, 1, 2);
    // Row 0 is taken by the option above, so the shared controls use rows 1 and 2.
    m_team =
        newOrExisting(content, *layout, 1, QStringLiteral("Team"), QStringLiteral("Add a new team"),
                      QStringLiteral("Make changes to an existing team"));
    // The athlete rows are typed for one particular team. They are emptied when a new team is
    // chosen or a team in the list is clicked, so that they do not end up in another one.
    connect(m_team.newOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            clearAthletes();
    });
    connect(m_team.list, &QListWidget::itemClicked, this, [this] { clearAthletes(); });
}

void frmSetupAssistant::buildAthletes()
{
    QWidget *content = step(8, QStringLiteral("8 - Athletes"), QStringLiteral("Athletes"),
                            QStringLiteral("You can use the assistant to add your athletes."));
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    // Row 0 holds the headings, so athlete i sits in row i + 1, which is also the number shown
    // beside it.
    auto *grid = new QGridLayout(rows);
    grid->addWidget(new QLabel(QStringLiteral("First Name"), rows), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Last Name"), rows), 0, 2);
    for (int i = 0; i < SetupChoices::AthleteRows; ++i) {
        const auto at = std::size_t(i);
        m_txtFirstName[at] = new QLineEdit(rows);
        m_txtFirstName[at]->setObjectName(name("txtFirstName", i));
        m_txtLastName[at] = new QLineEdit(rows);
        m_txtLastName[at]->setObjectName(name("txtLastName", i));
        grid->addWidget(new QLabel(QString::number(i + 1), rows), i + 1, 0);
        grid->addWidget(m_txtFirstName[at], i + 1, 1);
        grid->addWidget(m_txtLastName[at], i + 1, 2);
    }
    scroll->setWidget(rows);
    auto *sample = new QPushButton(QStringLiteral("Fill Empty Rows with Sample Names"), content);
    sample->setObjectName(QStringLiteral("cmdSampleNames"));
    connect(sample, &QPushButton::clicked, this, &frmSetupAssistant::fillSampleNames);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(scroll, 1);
    layout->addWidget(sample, 0, Qt::AlignLeft);
}

void frmSetupAssistant::buildFinish()
{
    QWidget *content = step(9, QStringLiteral("9 - Finish"), QStringLiteral("Finishing up"),
                            QStringLiteral("Almost done....."));
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(wrapped(
        QStringLiteral("The assistant has all the information it needs for now.  When you click "
                       "Finish, the assistant will make all the additions and changes you've "
                       "requested."),
        content));
    layout->addWidget(wrapped(
        QStringLiteral("You can use the Setup Assistant anytime to make more changes if you "
                       "like.  But remember the assistant is somewhat limited in what it allows "
                       "you to change.  Outside of the assistant however, you have full access to "
                       "all of the features of Vantrel."),
        content));
    layout->addWidget(wrapped(QStringLiteral("Click FINISH to complete your setup."), content));
    layout->addStretch();
}

// The selection is delayed until the event loop runs again. A mouse click first gives the focus
// and then places the cursor, which would undo a selection made right here. The box is the timer's
// context, so the call is dropped if the box is gone by then. The event itself is always passed
// on.
bool frmSetupAssistant::eventFilter(QObject *watched, QEvent *event)
{
    // The name boxes select their whole text when they receive the focus.
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmSetupAssistant::next()
{
    if (m_currentStep == LastStep)
        return;
    // True means refused: the user has been told why and stays on this step. On false, the step is
    // stored and m_nextStep says where to go.
    if (ValidateStep(m_currentStep))
        return;
    m_currentStep = m_nextStep;
    ShowStep();
}

// Going back neither checks nor stores the current step. What was typed stays in the widgets and
// reaches m_state only when Next is pressed on that step.
void frmSetupAssistant::back()
{
    if (m_currentStep == 0)
        return;
    // Finish is reached from Athletes when a team was chosen and from Teams when it was not, so
    // the way back has to follow the same split. Elsewhere the previous step is simply one lower.
    if (m_currentStep == LastStep)
        m_nextStep = m_state.TeamChosen ? LastStep - 1 : LastStep - 2;
    else
        m_nextStep = m_currentStep - 1;
    m_currentStep = m_nextStep;
    ShowStep();
}

void frmSetupAssistant::reject()
{
    // Esc and the window's close box cancel on every step, the last one too:
    // only the Finish button itself makes anything.
    QDialog::reject();
}

void frmSetupAssistant::finish()
{
    // The same button reads Cancel on the earlier steps, so a click there closes the assistant
    // without making anything.
    if (m_currentStep != LastStep) {
        QDialog::reject();
        return;
    }
    // The ticks are added to a copy. If the user answers No below or Run fails, m_state is
    // unchanged, and a later Finish gathers them afresh from the widgets.
    SetupChoices choices = m_state;
    // A ticked but disabled box stands for something the sport already has, so only boxes that are
    // both enabled and ticked count as requests. The ranking boxes follow the same rule.
    for (std::size_t i = 0; i < m_chkLogs.size(); ++i)
        choices.LogBoxes[i] = m_chkLogs[i]->isEnabled() && m_chkLogs[i]->isChecked();
    for (std::size_t i = 0; i < m_chkRankings.size(); ++i)
        choices.RankingBoxes[i] = m_chkRankings[i]->isEnabled() && m_chkRankings[i]->isChecked();
    choices.Reports.clear();
    // The list is read from top to bottom, which gives the reports their order. Each row carries
    // its template ID, and its text goes along for the messages.
    for (int row = 0; row < m_lstReports1->count(); ++row) {
        const QListWidgetItem *item = m_lstReports1->item(row);
        if (item->checkState() == Qt::Checked)
            choices.Reports.append({item->data(Qt::UserRole).toInt(), item->text()});
    }
    // Presets that the coach's own entries of the same name displace are
    // named before anything is written; No goes back to their step.
    const SetupFinish::SkippedPresets skipped = SetupFinish::Skipped(choices);
    if (!skipped.isEmpty() &&
        Global().prompter().question(Title, skipped.question(), Prompter::Buttons::YesNo,
                                     Prompter::Icon::Question, Prompter::Yes) != Prompter::Yes) {
        // When both kinds clash, the Logs step comes first, as it is the earlier one. From there
        // Next leads through the following steps again, storing each one anew.
        m_currentStep = skipped.Logs.isEmpty() ? RankingsStep : LogsStep;
        ShowStep();
        return;
    }
    // The dialog passes itself as the host that answers questions about missing logs. It closes
    // only when Run reports success.
    if (SetupFinish::Run(choices, *this))
        accept();
}

// This is called from inside SetupFinish::Run, so its transaction stays open while the box waits
// for an answer.
MissingLogAnswer frmSetupAssistant::askMissingLog(const QString &reportName,
                                                  const QString &missingSkillName)
{
    frmSkillNotFound dialog(reportName, missingSkillName, this);
    dialog.exec();
    return dialog.answer();
}

void frmSetupAssistant::refuse(const QString &text)
{
    Global().prompter().warning(Title, text);
}

// Checks one step and, if it is acceptable, copies its widgets into m_state. Returns true when the
// step is refused, after showing the reason. On acceptance m_nextStep is set, usually to the
// following step; the Teams step can skip one. Steps after Sport rely on the pointers set here, so
// those of an unused alternative are reset to null rather than left from an earlier pass.
bool frmSetupAssistant::ValidateStep(int stepIndex)
{
    switch (stepIndex) {
    case 0:
        m_nextStep = 1;
        return false;
    case 1:
        if (m_program.newOption->isChecked()) {
            if (blank(m_program.name->text())) {
                refuse(QStringLiteral("You must enter a training program name before the "
                                      "assistant can continue."));
                return true;
            }
            m_state.ProgramName = m_program.name->text();
            // Null also tells the Sport step that there is no existing program, and so no existing
            // sport to choose from.
            m_state.SelectedProgram = nullptr;
            m_state.IsNewProgram = true;
        } else {
            const QListWidgetItem *item = picked(*m_program.list);
            if (!item) {
                refuse(QStringLiteral("You must select an existing training program before the "
                                      "assistant can continue."));
                return true;
            }
            m_state.ProgramName = item->text();
            // The row holds only the ID, so the program is fetched from the model through the node
            // key made of its prefix and that ID. The sport and team steps do the same within
            // their parent.
            m_state.SelectedProgram = Global().AllPrograms().Item(
                MakeNodeKey(ProgramClass::Prefix, item->data(Qt::UserRole).toInt()));
            m_state.IsNewProgram = false;
        }
        m_nextStep = 2;
        return false;
    case 2: {
        // A refusal is only noted here instead of returned at once, so the resets below run in
        // either case.
        bool refused = false;
        if (m_sport.newOption->isChecked()) {
            if (blank(m_sport.name->text())) {
                refuse(QStringLiteral("You must enter a name for this sport before the assistant "
                                      "can continue."));
                refused = true;
            } else {
                m_state.SportName = m_sport.name->text();
                m_state.SelectedSport = nullptr;
                m_state.IsNewSport = true;
            }
        } else {
            const QListWidgetItem *item = picked(*m_sport.list);
            // With a new program SelectedProgram is null, and an existing sport is refused even if
            // a row should still be picked.
            if (!item || !m_state.SelectedProgram) {
                refuse(QStringLiteral("You must select an existing sport before the assistant "
                                      "can continue."));
                refused = true;
            } else {
                m_state.SportName = item->text();
                m_state.SelectedSport = m_state.SelectedProgram->Sports().Item(
                    MakeNodeKey(SportClass::Prefix, item->data(Qt::UserRole).toInt()));
                m_state.IsNewSport = false;
            }
        }
        // Each pass through this step clears the preset ticks, because they may belong to another
        // sport. ShowStep ticks and locks the ones the sport already has when the Logs and
        // Rankings steps are entered.
        ResetLogCheckBoxes();
        ResetRankingCheckBoxes();
        m_nextStep = 3;
        return refused;
    }
    case 3:
        // Position names are optional, so nothing is refused. The locked boxes with the sport's
        // own positions are read as well; Finish skips names the sport has.
        for (std::size_t i = 0; i < m_txtPositionName.size(); ++i)
            m_state.PositionNames[i] = m_txtPositionName[i]->text().trimmed();
        m_nextStep = 4;
        return false;
    case 4:
        for (std::size_t i = 0; i < m_txtLogNames.size(); ++i) {
            // The name is emptied first, so a log that was deleted from its box after an earlier
            // pass does not linger. Direction and colour of such a row keep their old values,
            // since an empty name already marks it as unused.
            m_state.LogNames[i].clear();
            if (blank(m_txtLogNames[i]->text()))
                continue;
            m_state.LogNames[i] = m_txtLogNames[i]->text();
            m_state.LogDirections[i] = qint16(m_optMore[i]->isChecked() ? 1 : 2);
            m_state.LogLineColors[i] = m_lineColours[i];
        }
        m_nextStep = 5;
        return false;
    case 5:
        // The entries are rebuilt from the list on each pass, so removed rankings disappear and a
        // repeated pass adds no duplicates.
        m_state.Rankings.clear();
        for (int row = 0; row < m_lstRankingsSoFar->count() && row < SetupChoices::OwnRankingLimit;
             ++row) {
            // Undoes the row format written by addRanking: field 0 is the name, 5 the log names, 6
            // the method. value() gives an empty string for a missing field, which becomes method
            // 0.
            const QStringList fields =
                m_lstRankingsSoFar->item(row)->text().split(QLatin1Char('\t'));
            m_state.Rankings.append(
                {fields.value(0), fields.value(5), qint16(fields.value(6).toInt())});
        }
        m_nextStep = 6;
        return false;
    // Nothing is copied here: the ticks stay in the report list, where finish() reads them.
    case 6:
        m_nextStep = 7;
        return false;
    case 7:
        // The team fields are reset as well, in case a team was chosen on an earlier pass. With
        // TeamChosen false, Finish makes neither a team nor athletes, so the Athletes step is
        // skipped.
        if (m_optNoTeamChanges->isChecked()) {
            m_state.SelectedTeam = nullptr;
            m_state.IsNewTeam = false;
            m_state.TeamChosen = false;
            m_nextStep = 9;
            return false;
        }
        if (m_team.newOption->isChecked()) {
            if (blank(m_team.name->text())) {
                refuse(QStringLiteral("You must enter a name for this team before the assistant "
                                      "can continue."));
                return true;
            }
            m_state.TeamName = m_team.name->text();
            m_state.SelectedTeam = nullptr;
            m_state.IsNewTeam = true;
        } else {
            const QListWidgetItem *item = picked(*m_team.list);
            // A new sport has no SelectedSport and therefore no existing teams, so this choice is
            // refused for it.
            if (!item || !m_state.SelectedSport) {
                refuse(QStringLiteral("You must select an existing team before the assistant "
                                      "can continue."));
                return true;
            }
            m_state.TeamName = item->text();
            m_state.SelectedTeam = m_state.SelectedSport->Teams().Item(
                MakeNodeKey(TeamClass::Prefix, item->data(Qt::UserRole).toInt()));
            m_state.IsNewTeam = false;
        }
        // Set only once the step has been accepted. back() uses it to find the way from Finish,
        // and SetupFinish uses it to decide whether the team is touched at all.
        m_state.TeamChosen = true;
        m_nextStep = 8;
        return false;
    case 8:
        for (std::size_t i = 0; i < m_txtFirstName.size(); ++i) {
            // Both names are emptied first and filled only when both boxes have text. A row with a
            // single name is dropped without a message, and one cleared since the last pass leaves
            // nothing behind.
            m_state.AthleteFirstNames[i].clear();
            m_state.AthleteLastNames[i].clear();
            if (blank(m_txtFirstName[i]->text()) || blank(m_txtLastName[i]->text()))
                continue;
            m_state.AthleteFirstNames[i] = m_txtFirstName[i]->text().trimmed();
            m_state.AthleteLastNames[i] = m_txtLastName[i]->text().trimmed();
        }
        m_nextStep = 9;
        return false;
    // The last step has nothing to check, and next() returns before asking about it.
    default:
        return false;
    }
}

// Switches to the current step and prepares its page. The program, sport and team lists are filled
// only while empty, so a pick survives going back and forth; the handlers that change a parent
// choice empty them to force a reload. The log and report lists are rebuilt on each visit, because
// earlier steps decide what they offer.
void frmSetupAssistant::ShowStep()
{
    m_steps->setCurrentIndex(m_currentStep);
    m_cmdBack->setEnabled(m_currentStep != 0);
    m_cmdNext->setEnabled(m_currentStep != LastStep);
    m_cmdDone->setText(m_currentStep == LastStep ? QStringLiteral("Finish")
                                                 : QStringLiteral("Cancel"));
    // Adds one row per member and stores its ID under UserRole, where ValidateStep later reads it
    // to find the object in the model.
    const auto fill = [](QListWidget *list, const auto &collection) {
        for (const auto &member : collection) {
            auto *item = new QListWidgetItem(member.Description, list);
            item->setData(Qt::UserRole, member.ID);
        }
    };
    // Null for a new sport. The branches below then leave out whatever an existing sport would
    // show or lock.
    SportClass *sport = m_state.IsNewSport ? nullptr : m_state.SelectedSport;
    switch (m_currentStep) {
    case 1:
        if (Global().AllPrograms().Count() > 0 && m_program.list->count() == 0)
            fill(m_program.list, Global().AllPrograms());
        if (m_program.name->isEnabled())
            m_program.name->setFocus();
        break;
    case 2:
        // A new program has no sports yet, so rows left from an earlier choice are removed.
        if (m_state.IsNewProgram)
            m_sport.list->clear();
        else if (m_state.SelectedProgram && m_state.SelectedProgram->Sports().Count() > 0 &&
                 m_sport.list->count() == 0)
            fill(m_sport.list, m_state.SelectedProgram->Sports());
        if (m_sport.name->isEnabled())
            m_sport.name->setFocus();
        break;
    case 3: {
        // Boxes locked for a previously shown sport are freed first; the loop below locks only as
        // many as the current sport needs.
        for (QLineEdit *box : m_txtPositionName)
            box->setEnabled(true);
        // Counts the boxes filled from the sport and so is also the index of the first free one.
        // With four positions, boxes 0 to 3 are locked and box 4 gets the focus; with fifteen,
        // none is left to focus.
        std::size_t shown = 0;
        if (sport)
            // The first fifteen positions are shown; any further ones stay in
            // the sport as they are.
            for (const PositionClass &position : sport->Positions()) {
                if (shown == m_txtPositionName.size())
                    break;
                // The sport's positions overwrite the first boxes in order, while names typed into
                // the boxes after them are kept.
                m_txtPositionName[shown]->setText(position.Description);
                m_txtPositionName[shown++]->setEnabled(false);
            }
        if (shown < m_txtPositionName.size())
            m_txtPositionName[shown]->setFocus();
        break;
    }
    case 4:
        // A preset counts as present when any log template of the sport has its name, whichever
        // group that template is in. The box is ticked to show this and locked so that it cannot
        // be requested again.
        if (sport)
            for (const LogClass &log : sport->Logs())
                for (const SkillClass &skill : log.Skills())
                    for (std::size_t i = 0; i < m_chkLogs.size(); ++i)
                        if (AssistantPresets::NameOf(AssistantPresets::LogBoxes()[i].tag) ==
                            skill.Description) {
                            m_chkLogs[i]->setChecked(true);
                            m_chkLogs[i]->setEnabled(false);
                        }
        break;
    case 5: {
        // The list depends on the own logs and ticks of the previous step, so it is rebuilt on
        // each visit, and selections made in it earlier are lost.
        m_lstLogs->clear();
        const auto header = [this](const QString &group) {
            auto *item = new QListWidgetItem(
                QStringLiteral("---------- ") + group + QStringLiteral(" ----------"), m_lstLogs);
            item->setData(Qt::UserRole, HeaderItem);
        };
        // The heading is added along with the first own log, so it does not appear when there are
        // none.
        bool ownHeader = false;
        for (const QString &log : m_state.LogNames) {
            if (log.isEmpty())
                continue;
            if (!ownHeader) {
                header(QStringLiteral("My Logs"));
                ownHeader = true;
            }
            (new QListWidgetItem(log, m_lstLogs))->setData(Qt::UserRole, 0);
        }
        const auto &boxes = AssistantPresets::LogBoxes();
        // Sorts box indexes, not the boxes, so that each index still leads to its check box. For
        // tab places 2, 0, 1 the order becomes 1, 2, 0. The sort is stable, so boxes with equal
        // places keep their table order.
        std::array<std::size_t, SetupChoices::LogBoxCount> order{};
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
            return boxes[a].tabPlace < boxes[b].tabPlace;
        });
        for (std::size_t i : order) {
            // Only the tick counts here, not whether the box is enabled: a log the sport already
            // has can be used in a new ranking too.
            if (!m_chkLogs[i]->isChecked())
                continue;
            const QString group = AssistantPresets::GroupOf(boxes[i].tag);
            // Looks for the group's heading among the rows so far. The dash and space on both
            // sides belong to the search, so group "Speed" does not match a heading "----------
            // Speed Drills ----------".
            bool known = false;
            for (int row = 0; row < m_lstLogs->count() && !known; ++row)
                known = m_lstLogs->item(row)->text().contains(QStringLiteral("- ") + group +
                                                              QStringLiteral(" -"));
            if (!known)
                header(group);
            (new QListWidgetItem(AssistantPresets::NameOf(boxes[i].tag), m_lstLogs))
                ->setData(Qt::UserRole, int(i));
        }
        // The same treatment as the log boxes get on the Logs step: a ranking template with a
        // preset's name ticks that box and locks it.
        if (sport)
            for (const RankingClass &ranking : sport->Rankings())
                for (const ComponentClass &component : ranking.Components())
                    for (std::size_t i = 0; i < m_chkRankings.size(); ++i)
                        if (AssistantPresets::NameOf(AssistantPresets::RankingBoxes()[i].tag) ==
                            component.Description) {
                            m_chkRankings[i]->setChecked(true);
                            m_chkRankings[i]->setEnabled(false);
                        }
        break;
    }
    case 6: {
        // Ticks are remembered by template ID, because rebuilding the list destroys its rows. An
        // ID that is no longer offered loses its tick.
        QList<int> checked;
        for (int row = 0; row < m_lstReports1->count(); ++row)
            if (m_lstReports1->item(row)->checkState() == Qt::Checked)
                checked.append(m_lstReports1->item(row)->data(Qt::UserRole).toInt());
        m_lstReports1->clear();
        const QList<std::pair<int, QString>> offered = AssistantReports::Preconfigured();
        for (const auto &[id, description] : offered) {
            if (sport) {
                // A template whose name one of the sport's reports already has is not offered. For
                // a new sport there is nothing to compare with, and the full selection appears.
                bool taken = false;
                for (const WorkoutClass &workout : sport->Workouts())
                    taken = taken || workout.Description == description;
                if (taken)
                    continue;
            }
            auto *item = new QListWidgetItem(description, m_lstReports1);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Besides keeping the earlier tick, setting a state is what makes the check box
            // appear: a row that is merely flagged as checkable shows none.
            item->setCheckState(checked.contains(id) ? Qt::Checked : Qt::Unchecked);
        }
        if (m_lstReports1->count() > 0)
            m_lstReports1->setCurrentRow(0); // previewed as the current template
        break;
    }
    case 7:
        // A new sport has no teams, so rows left from an earlier choice are removed. An existing
        // sport's teams are loaded once and then kept until another sport is clicked.
        if (m_state.IsNewSport)
            m_team.list->clear();
        else if (sport && sport->Teams().Count() > 0 && m_team.list->count() == 0)
            fill(m_team.list, sport->Teams());
        if (m_team.name->isEnabled())
            m_team.name->setFocus();
        break;
    default:
        break;
    }
}

// Undoes the ticking and locking that ShowStep does for an existing sport, and drops the user's
// own ticks with it.
void frmSetupAssistant::ResetLogCheckBoxes()
{
    for (QCheckBox *box : m_chkLogs) {
        box->setVisible(true);
        box->setChecked(false);
        box->setEnabled(true);
    }
}

// Counterpart for the rankings. It runs when the Sport step is left with Next, not when a sport is
// clicked, so the boxes may keep their old state until then.
void frmSetupAssistant::ResetRankingCheckBoxes()
{
    for (QCheckBox *box : m_chkRankings) {
        box->setVisible(true);
        box->setChecked(false);
        box->setEnabled(true);
    }
}

// Only the text goes. Boxes locked for an existing sport stay locked until ShowStep opens the
// Positions step and enables them again.
void frmSetupAssistant::clearPositions()
{
    for (QLineEdit *box : m_txtPositionName)
        box->clear();
}

void frmSetupAssistant::clearAthletes()
{
    for (std::size_t i = 0; i < m_txtFirstName.size(); ++i) {
        m_txtFirstName[i]->clear();
        m_txtLastName[i]->clear();
    }
}

// Hands the boxes to ApplyPositionPreset as plain arrays of texts and enabled states and writes
// both back afterwards, so the rule for filling them stays free of widgets. Passing the states
// lets it tell the locked boxes from the free ones.
void frmSetupAssistant::applyPreset(const QString &preset)
{
    std::array<QString, AssistantPresets::PositionBoxes> texts;
    std::array<bool, AssistantPresets::PositionBoxes> enabled{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = m_txtPositionName[i]->text();
        enabled[i] = m_txtPositionName[i]->isEnabled();
    }
    AssistantPresets::ApplyPositionPreset(preset, texts, enabled);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_txtPositionName[i]->setText(texts[i]);
        m_txtPositionName[i]->setEnabled(enabled[i]);
    }
}

void frmSetupAssistant::addRanking()
{
    Prompter &prompter = Global().prompter();
    const QString rankingName = m_txtRankingName->text();
    if (rankingName.isEmpty()) {
        prompter.information(QStringLiteral("Ranking Name"),
                             QStringLiteral("The ranking name is missing."));
        return;
    }
    // Looks for a ranking template of this name in the sport as it is stored. If the program or
    // sport is not found by name, as with one that has only been typed so far, there is nothing to
    // compare with and the check is passed over.
    if (const ProgramClass *program = Global().AllPrograms().Find(m_state.ProgramName))
        if (const SportClass *sport = program->Sports().Find(m_state.SportName))
            if (sport->FindComponent(rankingName)) {
                prompter.information(QStringLiteral("Ranking Name"),
                                     QStringLiteral("Ranking ") + rankingName +
                                         QStringLiteral(" already exists.  Choose another name "
                                                        "for this ranking."));
                return;
            }
    // Collects the names in list order, not in the order they were clicked.
    QStringList logs;
    for (int row = 0; row < m_lstLogs->count(); ++row)
        if (m_lstLogs->item(row)->isSelected() &&
            m_lstLogs->item(row)->data(Qt::UserRole).toInt() != HeaderItem)
            logs << m_lstLogs->item(row)->text();
    if (logs.isEmpty()) {
        prompter.information(QStringLiteral("Log Selection"),
                             QStringLiteral("You must select at least one log for this new "
                                            "ranking."));
        return;
    }
    // A ranking template has ten rows, and the assistant keeps 51 own
    // rankings: more would be lost at Finish, so they are refused here.
    if (logs.size() > ComponentClass::RowLimit) {
        prompter.information(QStringLiteral("Log Selection"),
                             QStringLiteral("A ranking can use at most 10 logs.  Select no more "
                                            "than 10 logs for this new ranking."));
        return;
    }
    if (m_lstRankingsSoFar->count() >= SetupChoices::OwnRankingLimit) {
        prompter.information(QStringLiteral("Ranking Name"),
                             QStringLiteral("The assistant can add at most 51 rankings of your "
                                            "own.  Add any further rankings after exiting the "
                                            "Assistant."));
        return;
    }
    // The number is what SetupChoices::OwnRanking::Method expects and is stored as text at the end
    // of the row.
    const int method = m_optSumTest->isChecked() ? 1 : m_optSumPlace->isChecked() ? 2 : 0;
    // The row's text is also its storage. Ranking "Power" from logs Bench and Squat with Sum
    // Places has "Power" as field 0, four empty fields, "Bench,Squat" as field 5 and "2" as field
    // 6. ValidateStep splits it by these positions, so both places must change together.
    m_lstRankingsSoFar->addItem(rankingName + QString(5, QLatin1Char('\t')) +
                                logs.join(QLatin1Char(',')) + QLatin1Char('\t') +
                                QString::number(method));
    m_txtRankingName->clear();
    m_lstLogs->clearSelection();
    m_txtRankingName->setFocus();
}

void frmSetupAssistant::removeRanking()
{
    // takeItem removes the row from the list and hands over its ownership, so it has to be deleted
    // here.
    if (const QListWidgetItem *item = picked(*m_lstRankingsSoFar))
        delete m_lstRankingsSoFar->takeItem(m_lstRankingsSoFar->row(item));
}

void frmSetupAssistant::previewCurrentReport()
{
    const QListWidgetItem *item = m_lstReports1->currentItem();
    // There is no current row while the list is being emptied, and a template may have no
    // sections. In both cases the preview stays as it is.
    if (!item || !m_preview.load(item->data(Qt::UserRole).toInt()))
        return;
    RenderTemplatePreview(*m_document, m_previewZoom, 1);
    // The larger window follows the selection too, but keeps whatever zoom it has instead of
    // taking that of the small preview.
    if (m_largerView && m_largerView->isVisible()) {
        PrintDocument &larger = m_largerView->vspCardPreview();
        RenderTemplatePreview(larger, larger.zoom(), 1);
    }
}

// Both previews draw from the slots in m_preview, so a template has to be loaded before its pages
// can appear in either of them.
void frmSetupAssistant::RenderTemplatePreview(PrintDocument &target, int zoom, int section)
{
    PreviewWorkouts(target, m_preview.Slots, zoom, section);
}

void frmSetupAssistant::zoomPreview(int step)
{
    const int zoom = m_previewZoom + step;
    // A step beyond the limits is ignored, not cut to fit: at 200 percent another +10 would give
    // 210, and nothing changes.
    if (zoom < SmallestZoom || zoom > LargestZoom)
        return;
    m_previewZoom = zoom;
    m_document->setZoom(zoom);
    m_lblPreviewZoom->setText(QString::number(zoom) + QLatin1Char('%'));
}

void frmSetupAssistant::toggleLargerView()
{
    // A visible window means that this click is meant to hide it. It is deleted, and the next
    // click opens a new one.
    if (m_largerView && m_largerView->isVisible()) {
        delete m_largerView;
        return;
    }
    m_largerView = frmCardPreview::open(this);
    // The new window starts at its own zoom of 40 percent, showing the template that is loaded at
    // the moment.
    RenderTemplatePreview(m_largerView->vspCardPreview(), LargerViewZoom, 1);
    QApplication::processEvents();
    const QRect screen = this->screen()->geometry();
    // Sizes the window to the screen's height and places it at the right edge. On a 1920 x 1080
    // screen the height is 1080 - 66 = 1014 and the width int(1014 * 0.9135) = 926. Its left edge
    // is then at 1920 - 926 - 33 = 961 and its top at 33, which leaves 33 pixels below as well.
    const int height = screen.height() - 1000 / TwipsPerPixel;
    const int width = int(height * 0.9135);
    m_largerView->resize(width, height);
    m_largerView->move(screen.left() + screen.width() - width - 500 / TwipsPerPixel,
                       screen.top() + 500 / TwipsPerPixel);
    m_largerView->show();
}

void frmSetupAssistant::fillSampleNames()
{
    for (std::size_t i = 0; i < m_txtFirstName.size(); ++i) {
        // A row with even one name filled in is left alone, so nothing the user typed is
        // overwritten or completed with a drawn name.
        if (!blank(m_txtFirstName[i]->text()) || !blank(m_txtLastName[i]->text()))
            continue;
        // The name comes back as one text drawn from the two global name lists. An empty result
        // means no name could be drawn, so the remaining rows are not tried.
        const QString drawn = AthleteTestFill::name(Global().FirstNames, Global().LastNames,
                                                    *QRandomGenerator::global());
        if (drawn.isEmpty())
            return;
        // Splits at the first space only, so a last name of several words stays whole: "Ann Van
        // Dale" becomes "Ann" and "Van Dale".
        m_txtFirstName[i]->setText(drawn.section(QLatin1Char(' '), 0, 0));
        m_txtLastName[i]->setText(drawn.section(QLatin1Char(' '), 1));
    }
}
