/*
 * Gathers a team's ranking components and sheets once, on construction, and then runs the two
 * timed jobs over those lists, so that finding the objects is not part of a timing. The lists hold
 * plain pointers into the model: they do not follow later additions or removals, and the model has
 * to outlive them.
 */
#include "TeamWork.h"

#include "common/GlobalState.h"
#include "engine/ReadTransaction.h"

#include "model/logs/Books.h"
#include "model/logs/Sheets.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"

#include <QCryptographicHash>

#include <algorithm>

TeamWork::TeamWork(TeamClass &team) : m_team(team)
{
    std::vector<RankingClass *> rankings;
    for (AthleteClass &athlete : team.Athletes()) {
        // Athletes share rankings, so each is kept once; otherwise its components would be
        // recalculated once per athlete.
        for (MeasureClass &measure : athlete.Measures())
            if (std::find(rankings.begin(), rankings.end(), measure.Ranking) == rankings.end())
                rankings.push_back(measure.Ranking);
        for (BookClass &book : athlete.Books())
            for (SheetClass &sheet : book.Sheets())
                m_sheets.push_back(&sheet);
    }
    for (RankingClass *ranking : rankings)
        for (ComponentClass &component : ranking->Components())
            m_components.push_back(&component);
}

bool TeamWork::recalculate() const
{
    bool ok = true;
    // The call stands before && so that it is made even after an earlier component failed; the
    // other way round, the first failure would skip the rest.
    for (const ComponentClass *component : m_components)
        ok = component->CalculateRanking(m_team) && ok;
    return ok;
}

long long TeamWork::readLogData() const
{
    long long rows = 0;
    // Held until the return, so it spans the reads of all sheets.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    for (const SheetClass *sheet : m_sheets)
        rows += sheet->GetLogData().recordCount();
    return rows;
}

QString TeamWork::resultsDigest() const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const AthleteClass &athlete : m_team.Athletes())
        for (const MeasureClass &measure : athlete.Measures())
            for (const ReadingClass &reading : measure.Readings())
                hash.addData(QStringLiteral("%1 %2 %3 %4 %5;")
                                 .arg(athlete.ID)
                                 .arg(reading.TeamTotal, 0, 'g', 9)
                                 .arg(reading.TeamRank)
                                 .arg(reading.PositionTotal, 0, 'g', 9)
                                 .arg(reading.PositionRank)
                                 .toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}
