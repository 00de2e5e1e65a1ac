#include "model/rankings/calculation/RowValue.h"

#include "common/ArraySorts.h"
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/calculation/PlaceWalk.h"
#include "model/rankings/calculation/TimeFrameCondition.h"

#include <optional>

namespace {

enum SourceTypes : qint16
{
    MostRecent = 1,
    Average = 2,
    Improvement = 3,
    ImprovementPercent = 4,
    Best = 5,
    Worst = 6
};

const QString NotBadTest = QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0");
const QString NotRetest = QStringLiteral(" AND COALESCE(HistoryNeedRetest, 0) = 0");

// Whether more is better for the log template; a direction other than "less is
// better" counts as "more is better".
bool moreIsBetter(qint16 direction)
{
    return direction != SkillClass::LessIsBetter;
}

float numberOf(const QVariant &value)
{
    if (Variant::isNull(value) || Variant::isEmpty(value))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                  QStringLiteral("CalculateRowValue"));
    return value.toFloat();
}

// Newest against oldest, oriented so that larger is better; in percent of the
// oldest value (0 when that is not above 0).
float improvement(float oldest, float newest, bool moreBetter, bool percent)
{
    const float gain = moreBetter ? newest - oldest : oldest - newest;
    if (!percent)
        return gain;
    if (!(oldest > 0))
        return 0;
    return gain / oldest * 100;
}

// The reads of one row for one sheet.
class RowQuery
{
public:
    RowQuery(const ComponentRow &row, const SheetClass &sheet, TimeFrameCondition frame)
        : m_row(row), m_sheet(sheet), m_frame(std::move(frame)),
          m_moreBetter(moreIsBetter(sheet.Skill ? sheet.Skill->ImprovementDirection : 0))
    {}

    bool needsRetest() const
    {
        return open(QStringLiteral("SELECT count(*) AS n FROM History WHERE HistorySheetID = ?"
                                   " AND COALESCE(HistoryNeedRetest, 0) <> 0"),
                    {m_sheet.ID})
                   .value(QStringLiteral("n"))
                   .toInt() > 0;
    }

    float ownValue() const;
    float teamPlace(qint16 tieRule) const;

private:
    Recordset open(const QString &sql, QVariantList params, const QString &tail = {}) const
    {
        params += m_frame.params;
        return EntityRow::database().openRecordset(sql + m_frame.sql + tail, params);
    }

    Recordset ownRows(const QString &order) const
    {
        return open(QStringLiteral("SELECT HistoryValue AS ThisValue FROM History"
                                   " WHERE HistorySheetID = ?") +
                        NotBadTest,
                    {m_sheet.ID}, order);
    }

    // The statistic's value per athlete of the sheet's team, in athlete order,
    // with 99999 for an athlete whose deciding row is flagged.
    struct Entry
    {
        int athleteID = 0;
        float value = 0;
    };
    QList<Entry> teamList() const;

    const ComponentRow &m_row;
    const SheetClass &m_sheet;
    TimeFrameCondition m_frame;
    bool m_moreBetter;
};

float RowQuery::ownValue() const
{
    switch (m_row.SourceType) {
    case MostRecent: {
        const Recordset rows =
            ownRows(QStringLiteral(" ORDER BY HistoryDate DESC, HistoryID DESC LIMIT 1"));
        return rows.recordCount() == 0 ? RowValue::Missing
                                       : numberOf(rows.value(QStringLiteral("ThisValue")));
    }
    case Average: {
        const QVariant average =
            open(QStringLiteral("SELECT avg(HistoryValue) AS ThisValue FROM History"
                                " WHERE HistorySheetID = ?") +
                     NotBadTest + NotRetest,
                 {m_sheet.ID})
                .value(QStringLiteral("ThisValue"));
        return Variant::isNull(average) ? RowValue::Missing : average.toFloat();
    }
    case Improvement:
    case ImprovementPercent: {
        Recordset rows = ownRows(QStringLiteral(" ORDER BY HistoryDate ASC, HistoryID ASC"));
        if (rows.recordCount() < 2)
            return RowValue::Missing;
        const float oldest = numberOf(rows.value(QStringLiteral("ThisValue")));
        rows.moveLast();
        const float newest = numberOf(rows.value(QStringLiteral("ThisValue")));
        return improvement(oldest, newest, m_moreBetter, m_row.SourceType == ImprovementPercent);
    }
    case Best:
    case Worst: {
        const bool highest = (m_row.SourceType == Best) == m_moreBetter;
        const Recordset rows =
            open(QStringLiteral("SELECT %1(HistoryValue) AS ThisValue, count(*) AS n"
                                " FROM History WHERE HistorySheetID = ?")
                         .arg(highest ? QStringLiteral("max") : QStringLiteral("min")) +
                     NotBadTest,
                 {m_sheet.ID});
        if (rows.value(QStringLiteral("n")).toInt() == 0)
            return RowValue::Missing;
        const QVariant value = rows.value(QStringLiteral("ThisValue"));
        return Variant::isNull(value) ? 0 : value.toFloat();
    }
    default:
        return 0;
    }
}

QList<RowQuery::Entry> RowQuery::teamList() const
{
    const AthleteClass *athlete = m_sheet.Book ? m_sheet.Book->Athlete : nullptr;
    if (!athlete || !athlete->Team || !m_sheet.Skill)
        throw NumberedError(91, QStringLiteral("CalculateRowValue"),
                            QStringLiteral("Object variable not set"));
    const QString select =
        QStringLiteral("SELECT AthleteID AS ThisID, HistoryValue AS ThisValue,"
                       " COALESCE(HistoryBadTest, 0) <> 0 OR COALESCE(HistoryNeedRetest, 0) <> 0"
                       " AS ThisFlagged"
                       " FROM History JOIN Sheets ON HistorySheetID = SheetID"
                       " JOIN Books ON SheetBookID = BookID"
                       " JOIN Athletes ON BookAthleteID = AthleteID"
                       " WHERE AthleteTeamID = ? AND SheetSkillID = ?") +
        NotBadTest;
    const QVariantList ids{athlete->Team->ID, m_sheet.Skill->ID};
    const bool highest = (m_row.SourceType == Best) == m_moreBetter;
    Recordset rows;
    switch (m_row.SourceType) {
    case MostRecent:
    case Improvement:
    case ImprovementPercent:
        rows = open(select, ids, QStringLiteral(" ORDER BY AthleteID, HistoryDate, HistoryID"));
        break;
    case Best:
    case Worst:
        // Each athlete's last row holds the deciding value.
        rows = open(select, ids,
                    QStringLiteral(" ORDER BY AthleteID, HistoryValue %1, HistoryDate, HistoryID")
                        .arg(highest ? QStringLiteral("ASC") : QStringLiteral("DESC")));
        break;
    case Average:
        // Equal values of one athlete count once in the team average.
        rows = open(select + NotRetest, ids,
                    QStringLiteral(" GROUP BY AthleteID, HistoryValue ORDER BY AthleteID"));
        break;
    default:
        return {};
    }

    QList<Entry> entries;
    int count = 0;
    double sum = 0;
    float firstValue = 0;
    bool firstFlagged = false;
    float lastValue = 0;
    bool lastFlagged = false;
    int current = 0;
    const auto close = [&] {
        Entry entry{current, 0};
        switch (m_row.SourceType) {
        case Average:
            entry.value = float(sum / count);
            break;
        case Improvement:
        case ImprovementPercent:
            entry.value = count < 2 ? 0
                                    : improvement(firstValue, lastValue, m_moreBetter,
                                                  m_row.SourceType == ImprovementPercent);
            if (firstFlagged || lastFlagged)
                entry.value = RowValue::Missing;
            break;
        default:
            entry.value = lastFlagged ? RowValue::Missing : lastValue;
        }
        entries.append(entry);
    };
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int id = rows.value(QStringLiteral("ThisID")).toInt();
        const float value = numberOf(rows.value(QStringLiteral("ThisValue")));
        const bool flagged = rows.value(QStringLiteral("ThisFlagged")).toInt() != 0;
        if (count == 0 || id != current) {
            if (count > 0)
                close();
            current = id;
            count = 0;
            sum = 0;
            firstValue = value;
            firstFlagged = flagged;
        }
        lastValue = value;
        lastFlagged = flagged;
        sum += value;
        ++count;
    }
    if (count > 0)
        close();
    return entries;
}

float RowQuery::teamPlace(qint16 tieRule) const
{
    const QList<Entry> entries = teamList();
    const int ownID = m_sheet.Book->Athlete->ID;
    for (const Entry &entry : entries)
        if (entry.athleteID == ownID && entry.value == RowValue::Missing)
            return RowValue::Missing;
    if (entries.isEmpty())
        return RowValue::Missing;

    VariantArray list(int(entries.size()), 2);
    for (int i = 0; i < entries.size(); ++i) {
        list.at(i + 1, 1) = entries[i].athleteID;
        list.at(i + 1, 2) = entries[i].value;
    }
    int order = m_moreBetter ? SortOrder::Descending : SortOrder::Ascending;
    if (m_row.Reverse)
        order = order == SortOrder::Descending ? SortOrder::Ascending : SortOrder::Descending;
    SortArrayByColumn(list, true, 2, order);

    PlaceWalk walk(tieRule);
    for (int r = 1; r <= list.rowUpper(); ++r) {
        const qint32 place = walk.place(list.at(r, 2).toDouble());
        if (list.at(r, 1).toInt() == ownID)
            return float(place);
    }
    return RowValue::Missing;
}

// The direction handed back with a computed value.
qint16 sortDirection(const ComponentClass &component, const ComponentRow &row, bool moreBetter)
{
    const qint16 d = moreBetter ? SortOrder::Descending : SortOrder::Ascending;
    if (component.Mode == ComponentClass::RowsMode)
        return component.ResultSort;
    if (component.Mode != ComponentClass::SingleSourceMode)
        return 0;
    if (!row.RankIt && (row.SourceType == Improvement || row.SourceType == ImprovementPercent))
        return 1;
    return d;
}

} // namespace

RowValue CalculateRowValue(const ComponentClass &component, const SheetClass &sheet, int rowNumber,
                           const QDate &today)
{
    return CalculateRowValue(component, component.Row(rowNumber), sheet, today);
}

RowValue CalculateRowValue(const ComponentClass &component, const ComponentRow &row,
                           const SheetClass &sheet, const QDate &today)
{
    if (row.Source != ComponentClass::LogTemplateSource)
        return {0, 0};
    const SportClass *sport = component.Ranking ? component.Ranking->Sport : nullptr;
    const RowQuery query(row, sheet, TimeFrameCondition::of(row, sport, today));
    if (query.needsRetest())
        return {RowValue::Missing, 0};
    const float value = row.RankIt ? query.teamPlace(component.ResultTie) : query.ownValue();
    const bool moreBetter = moreIsBetter(sheet.Skill ? sheet.Skill->ImprovementDirection : 0);
    return {value, sortDirection(component, row, moreBetter)};
}

SheetClass *RowSheet(const AthleteClass &athlete, const ComponentRow &row)
{
    for (const BookClass &book : athlete.Books()) {
        if (!book.Log || book.Log->ID != row.SourceParentID)
            continue;
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->ID == row.SourceChildID)
                return &sheet;
    }
    return nullptr;
}
