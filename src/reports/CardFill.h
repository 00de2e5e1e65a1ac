#pragma once

#include "model/reports/TagExpansion.h"

#include <QSet>
#include <QString>

class AthleteClass;
class NumberedError;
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
    // True after a fault inside a tag of the last filled text (a division by
    // 0, a malformed option ...): the text filled to "".
    bool tagFault = false;

    bool forAthlete() const { return athlete && workout; }
    // The text filled for the athlete, or as stored without one. A fault
    // inside a tag is reported (error log and box), each fault once for all
    // the cards of a rendering.
    QString fill(const PageClass &page, const QString &text, TagTarget target);
    bool tagError() const { return tagErrorFlag == -1; }
    // Reports the error (error log and box) unless one of the same text was
    // reported before.
    void report(const NumberedError &error);

private:
    QSet<QString> m_reported;
};
