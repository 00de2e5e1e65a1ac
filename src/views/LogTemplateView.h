#pragma once

#include <QString>
#include <QtGlobal>

class SkillClass;
class SportClass;

// What the log template frame shows of one log template, for reading only.
struct LogTemplateContents
{
    QString caption;
    QString name;
    // 1 selects more-is-better, 2 less-is-better; any other value leaves the
    // two choices as the frame last showed them.
    int improvementDirection = 0;
    // The three graph line colours as colour numbers, for the swatches.
    qint64 lineColour = 0;
    qint64 teamAvgLineColour = 0;
    qint64 positionAvgLineColour = 0;
    QString positions;
};

LogTemplateContents LogTemplateView(const SportClass &sport, const SkillClass &skill);
