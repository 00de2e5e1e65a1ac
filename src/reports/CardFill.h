#pragma once

#include "model/reports/TagExpansion.h"

#include <QString>

class AthleteClass;
class PageClass;
class WorkoutClass;

// Whom a card is filled for. In athlete mode the athlete and the report
// template whose sport the tags name; texts then have their tags filled. In
// template mode there is no athlete and texts stay as stored, tags as typed.
struct CardFill
{
    const AthleteClass *athlete = nullptr;
    const WorkoutClass *workout = nullptr;
    // -1 after the last filled text had tag brackets that do not balance.
    qint16 tagErrorFlag = 0;

    bool forAthlete() const { return athlete && workout; }
    // The text filled for the athlete, or as stored without one.
    QString fill(const PageClass &page, const QString &text, TagTarget target);
    bool tagError() const { return tagErrorFlag == -1; }
};
