#pragma once

#include "engine/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariantList>

class AthleteClass;
class ProgramClass;
class SportClass;
struct ParsedLogTag;

// The History reads of one tag expansion. Each distinct statement (its text
// and bound values) runs once and its rows serve every tag that needs them,
// so the tags of a card that show one log template in several ways read it
// once; nothing is kept beyond the expansion.
class LogTagResults
{
public:
    const Recordset &open(const QString &sql, const QVariantList &params = {});

private:
    QHash<QString, Recordset> m_results;
};

// The BarID of the program's bar configuration of that name (the database
// compares it without regard to case): 0 for an empty name or no program, -1
// when the program has no bar of that name.
int FindLogTagBarID(const ProgramClass *program, const QString &barName, LogTagResults &results);

// The replacement text of a log tag naming the log template skillID of the
// report template's sport for the athlete: the chosen value (or place) with
// its adjustment and rounding, its date and the plates for barID (as
// FindLogTagBarID gives it), or the list of all entries, one "date value"
// line each, joined by CR LF. "?" when the athlete has no sheet for the log
// template or no entries to show, or when nobody in the team has an entry to
// place; a place tag of an athlete without a value places 99999. An
// arithmetic fault (an improvement percent from 0, a division by 0, an
// overflow) and a "Previous" time frame beyond 32767 days raise NumberedError.
QString GetLogTagValue(const AthleteClass &athlete, const SportClass &sport,
                       const ParsedLogTag &tag, int skillID, int barID, LogTagResults &results);
