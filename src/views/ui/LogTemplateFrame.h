#pragma once

#include "views/ui/TemplateFrame.h"

class QFrame;
class QLabel;
class QRadioButton;
struct LogTemplateContents;

// The detail frame of one log template, for reading: its name, improvement
// direction, graph line colours and positions. The frame keeps what it shows
// until the next fill.
class LogTemplateFrame : public TemplateFrame
{
    Q_OBJECT

public:
    explicit LogTemplateFrame(QWidget *parent = nullptr);

    void fill(const LogTemplateContents &contents);

private:
    QLabel *m_lblSkillDescription;
    QRadioButton *m_optMoreIsBetter;
    QRadioButton *m_optLessIsBetter;
    QFrame *m_pctLineColor;
    QFrame *m_pctTeamAvgLineColor;
    QFrame *m_pctPositionAvgLineColor;
    QLabel *m_lblSkillPositions;
};
