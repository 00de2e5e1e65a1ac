/*
 * Offers two ways out when a report names a log that does not exist: create that log with a
 * direction and a line colour, or leave the report alone. The constructor builds the controls and
 * sets the starting choices. Moving the scroll bar runs showColour, which keeps m_colour and the
 * painted panel in step. OK runs ok(), which turns the buttons and m_colour into m_answer before
 * closing, so answer() carries the user's choices only after OK.
 */
#include "assistant/ui/frmSkillNotFound.h"

#include "assistant/AssistantPresets.h"
#include "assistant/ui/ColourPanel.h"
#include "common/ui/ReturnKey.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Wrapping lets a long caption break to the width of its column instead of forcing the column as
// wide as the text.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The widgets have this dialog as parent, so Qt deletes them with it. m_colour starts at the first
// preset, which gives OK a usable colour even if the scroll bar is never moved.
frmSkillNotFound::frmSkillNotFound(const QString &reportName, const QString &missingSkillName,
                                   QWidget *parent)
    : QDialog(parent), m_optCreate(new QRadioButton(this)), m_optLeave(new QRadioButton(this)),
      m_optMore(new QRadioButton(QStringLiteral("More is better"), this)),
      m_hscLineColor(new QScrollBar(Qt::Horizontal, this)), m_pnlLineColor(new QWidget(this)),
      m_colour(AssistantPresets::LineColors()[0])
{
    setObjectName(QStringLiteral("frmSkillNotFound"));
    setWindowTitle(QStringLiteral("Log Not Found"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QString message = QStringLiteral("The report you selected, RRRR, contains a reference to a "
                                     "log that does not exist.  The missing log is LLLL.");
    message.replace(QStringLiteral("RRRR"), reportName);
    message.replace(QStringLiteral("LLLL"), missingSkillName);
    auto *lblMessage = new QLabel(message, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    auto *lblOptions = new QLabel(QStringLiteral("If you like, the Assistant can help you complete "
                                                 "the report by filling in the missing log.  You "
                                                 "have two options:"),
                                  this);
    lblOptions->setWordWrap(true);
    QString create =
        QStringLiteral("Option 1 - Create LLLL from scratch.  Complete the following:");
    create.replace(QStringLiteral("LLLL"), missingSkillName);
    m_optCreate->setObjectName(QStringLiteral("optCreate"));
    m_optCreate->setText(create);
    m_optCreate->setChecked(true);
    // The second option's caption is long: a wrapped label beside the button
    // that selects it when clicked.
    m_optLeave->setObjectName(QStringLiteral("optLeave"));
    m_lblLeave = new QLabel(QStringLiteral("Option 2 - Leave the report as is.  You can either add "
                                           "the missing log at a later time, or edit the report "
                                           "and replace the missing log with one that does "
                                           "exist."),
                            this);
    m_lblLeave->setWordWrap(true);
    // A QLabel has no clicked signal, so its mouse events are watched through eventFilter.
    m_lblLeave->installEventFilter(this);
    // All the radio buttons share one parent, and Qt would make them a single exclusive set. The
    // two groups keep the option and the direction independent. This group must exist before
    // m_optMore is checked below, or that call would uncheck m_optCreate.
    auto *options = new QButtonGroup(this);
    options->addButton(m_optCreate);
    options->addButton(m_optLeave);

    auto *txtName = new QLineEdit(missingSkillName, this);
    txtName->setObjectName(QStringLiteral("txtLogName"));
    // The name is for display: the box is disabled and ok() does not read it.
    txtName->setEnabled(false);
    m_optMore->setObjectName(QStringLiteral("optMore"));
    m_optMore->setChecked(true);
    auto *optLess = new QRadioButton(QStringLiteral("Less is better"), this);
    optLess->setObjectName(QStringLiteral("optLess"));
    auto *directions = new QButtonGroup(this);
    directions->addButton(m_optMore);
    directions->addButton(optLess);
    m_hscLineColor->setObjectName(QStringLiteral("hscLineColor"));
    m_pnlLineColor->setObjectName(QStringLiteral("pnlLineColor"));
    auto *colour = ColourPanel::build(this, m_hscLineColor, m_pnlLineColor);
    connect(m_hscLineColor, &QScrollBar::valueChanged, this, &frmSkillNotFound::showColour);
    // valueChanged fires only when the value changes, so the panel is painted once by hand.
    // Position 1 is the preset m_colour already holds.
    showColour(1);

    const auto heading = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setAlignment(Qt::AlignHCenter);
        label->setFrameShape(QFrame::NoFrame);
        label->setStyleSheet(QStringLiteral("border-bottom: 1px solid black;"));
        return label;
    };
    auto *columns = new QGridLayout;
    columns->addWidget(heading(QStringLiteral("            Log Name            ")), 0, 0);
    columns->addWidget(heading(QStringLiteral("            Improvement Direction          ")), 0,
                       1);
    columns->addWidget(heading(QStringLiteral("Graph Line Color")), 0, 2);
    columns->addWidget(txtName, 1, 0, Qt::AlignTop);
    auto *direction = new QVBoxLayout;
    direction->addWidget(
        wrapped(QStringLiteral("More is better (squat, vert. jump, tackles, etc.)"), this));
    direction->addWidget(m_optMore);
    direction->addWidget(
        wrapped(QStringLiteral("Less is better (40yd dash, golf score, etc.)"), this));
    direction->addWidget(optLess);
    columns->addLayout(direction, 1, 1);
    columns->addLayout(colour, 1, 2, Qt::AlignTop);

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSkillNotFound::ok);
    // Cancel bypasses ok(), so m_answer stays as it was constructed.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(lblOptions);
    layout->addWidget(m_optCreate);
    layout->addLayout(columns);
    auto *leave = new QHBoxLayout;
    leave->addWidget(m_optLeave, 0, Qt::AlignTop);
    leave->addWidget(m_lblLeave, 1);
    layout->addLayout(leave);
    layout->addStretch();
    layout->addLayout(buttons);
    // 7830 x 4575 twips, or what the texts need with the screen's fonts.
    resize(sizeHint().expandedTo(QSize(522, 305)));
    ReturnPressesOnlyTheDefault(*this);
}

// Releasing the mouse on the long caption selects the second option, as a click on a radio
// button's own text would. The event is passed on rather than swallowed, so the label still gets
// its normal handling.
bool frmSkillNotFound::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblLeave && event->type() == QEvent::MouseButtonRelease)
        m_optLeave->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

// Scroll positions count from 1 and the presets from 0: position 3 takes the preset at index 2. A
// position below 1 or beyond the number of presets would index outside them, so the bar's range
// must match the list.
void frmSkillNotFound::showColour(int position)
{
    m_colour = AssistantPresets::LineColors()[std::size_t(position - 1)];
    ColourPanel::paint(m_pnlLineColor, m_colour);
}

// The first value is 1 to create the log and 2 to leave the report; the second is 1 for more is
// better and 2 for less. Create with "Less is better" gives {1, 2, colour}. Leaving the report
// gives direction 1 whichever direction button is checked. The answer is filled before accept(),
// since the caller may read it as soon as the dialog closes.
void frmSkillNotFound::ok()
{
    if (m_optCreate->isChecked())
        m_answer = {1, qint16(m_optMore->isChecked() ? 1 : 2), m_colour};
    else
        m_answer = {2, 1, m_colour};
    accept();
}
