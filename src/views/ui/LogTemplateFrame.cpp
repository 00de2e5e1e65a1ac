/*
 * Lays out the read-only fields of a log template once, in the constructor, and lets fill replace
 * what they show. The left block is a two-column grid of captions and values, with the direction
 * and positions groups spanning both columns; the shared button row goes below it. Labels, radio
 * buttons, swatches and buttons come from the TemplateFrameParts helpers, so this code decides
 * only names, texts, sizes and places. No template is kept here, so a changed one shows only after
 * another fill.
 */
#include "views/ui/LogTemplateFrame.h"

#include "common/ui/FixedDialog.h"
#include "model/logs/SkillClass.h"
#include "views/LogTemplateView.h"
#include "views/ui/TemplateFrameParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace TemplateFrameParts;

namespace {

// A labelled row of the frame: the caption on the left, the value beside it.
void addRow(QGridLayout &grid, int row, QLabel *caption, QWidget *value)
{
    // The caption takes the full cell, while AlignLeft keeps the value at its own size instead of
    // stretching it across the column.
    grid.addWidget(caption, row, 0);
    grid.addWidget(value, row, 1, Qt::AlignLeft);
}

} // namespace

LogTemplateFrame::LogTemplateFrame(QWidget *parent)
    : TemplateFrame(QStringLiteral("fraLogTemplate"), QStringLiteral("Log Template"), parent)
{

    m_lblSkillDescription = label(QStringLiteral("lblSkillDescription"), QString(), this, true);
    m_lblSkillDescription->setMinimumWidth(TwipsToPixels(3345));

    // Both radio buttons are children of this group, so Qt makes them exclude each other and no
    // other buttons on the frame.
    QGroupBox *direction =
        innerFrame(QStringLiteral("Frame1"), QStringLiteral("Improvement direction"), this);
    m_optMoreIsBetter = option(QStringLiteral("optMoreIsBetter"), direction);
    m_optLessIsBetter = option(QStringLiteral("optLessIsBetter"), direction);
    auto *directionGrid = new QGridLayout(direction);
    directionGrid->addWidget(m_optMoreIsBetter, 0, 0);
    directionGrid->addWidget(
        label(
            QStringLiteral("Label22"),
            QStringLiteral("More is better (bench press, vertical jump, tackles, rebounds, etc.)"),
            direction),
        0, 1);
    directionGrid->addWidget(m_optLessIsBetter, 1, 0);
    directionGrid->addWidget(label(QStringLiteral("Label23"),
                                   QStringLiteral("Less is better (40yd dash, turnovers, golf "
                                                  "score, etc.)"),
                                   direction),
                             1, 1);
    // Spare width goes to the texts, which keeps the radio buttons in a narrow column at the left.
    directionGrid->setColumnStretch(1, 1);
    // Until the first fill: more is better, the other choice greyed.
    m_optMoreIsBetter->setChecked(true);
    // Greying the choice that does not apply, rather than both, keeps the valid one readable while
    // the user has nothing to switch to.
    m_optLessIsBetter->setEnabled(false);

    m_pctLineColor = swatch(QStringLiteral("pctLineColor"), 705, 255, this);
    m_pctTeamAvgLineColor = swatch(QStringLiteral("pctTeamAvgLineColor"), 705, 255, this);
    m_pctPositionAvgLineColor = swatch(QStringLiteral("pctPositionAvgLineColor"), 705, 255, this);

    QGroupBox *positions = innerFrame(QStringLiteral("Frame6"), QStringLiteral("Positions"), this);
    m_lblSkillPositions = label(QStringLiteral("lblSkillPositions"), QString(), positions);
    m_lblSkillPositions->setWordWrap(true);
    // The minimum height keeps the group from collapsing when a template has no positions, and
    // leaves room for wrapped text.
    m_lblSkillPositions->setMinimumHeight(TwipsToPixels(435));
    (new QVBoxLayout(positions))->addWidget(m_lblSkillPositions);

    auto *fields = new QGridLayout;
    addRow(*fields, 0, label(QStringLiteral("Label1"), QStringLiteral("Log Template Name"), this),
           m_lblSkillDescription);
    fields->addWidget(direction, 1, 0, 1, 2);
    addRow(*fields, 2,
           label(QStringLiteral("Label2"), QStringLiteral("Historical Plot Line Color"), this),
           m_pctLineColor);
    addRow(*fields, 3,
           label(QStringLiteral("Label24"), QStringLiteral("Team Average Plot Line Color"), this),
           m_pctTeamAvgLineColor);
    addRow(
        *fields, 4,
        label(QStringLiteral("Label25"), QStringLiteral("Position Average Plot Line Color"), this),
        m_pctPositionAvgLineColor);
    fields->addWidget(positions, 5, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    // The template's fields keep their width at the left; the frame grows to
    // the right and down.
    auto *columns = new QHBoxLayout;
    // A layout has no minimum width to set, so the fields get a widget of their own to carry it.
    // Setting the layout also makes that widget the parent of the labels and groups created with
    // the frame as parent; a recursive search by object name from the frame still finds them.
    auto *fieldsBox = new QWidget(this);
    fieldsBox->setLayout(fields);
    fieldsBox->setMinimumWidth(TwipsToPixels(5325));
    columns->addWidget(fieldsBox);
    columns->addStretch();

    auto *box = new QVBoxLayout(this);
    box->addLayout(columns);
    // Takes up the spare height, so that the buttons stay at the bottom edge when the frame grows.
    box->addStretch();
    box->addLayout(
        templateButtons({QStringLiteral("cmdNewLogTemplate"), QStringLiteral("cmdDeleteSkill"),
                         QStringLiteral("cmdEditSkill"), QStringLiteral("cmdPrintSkill")}));
}

// Name, positions, caption and colours are overwritten on each call, so an empty value blanks its
// label instead of leaving the previous template's text.
void LogTemplateFrame::fill(const LogTemplateContents &contents)
{
    setTitle(contents.caption);
    m_lblSkillDescription->setText(contents.name);
    // Another direction leaves the two choices as the last fill left them.
    if (contents.improvementDirection == SkillClass::MoreIsBetter)
        choose({m_optMoreIsBetter, m_optLessIsBetter}, 0);
    else if (contents.improvementDirection == SkillClass::LessIsBetter)
        choose({m_optMoreIsBetter, m_optLessIsBetter}, 1);
    setSwatchColour(*m_pctLineColor, contents.lineColour);
    setSwatchColour(*m_pctTeamAvgLineColor, contents.teamAvgLineColour);
    setSwatchColour(*m_pctPositionAvgLineColor, contents.positionAvgLineColour);
    m_lblSkillPositions->setText(contents.positions);
}
