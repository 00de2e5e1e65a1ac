#include "schema/PreconfiguredTemplates.h"

#include <QDate>

namespace {

// How far back a row reaches for an athlete's previous value.
enum class Previous
{
    None,     // previous type 0, value 0
    TwoYears, // previous type 4 (years), value 2
};

// One row of a ranking template. A row with a source reads the most recent
// value of the log template of that description; a row without one is
// inactive.
struct RowTemplate
{
    const char *source = nullptr;
    Previous previous = Previous::None;
};

// One preconfigured ranking template. Rows left out are inactive, without a
// previous value. rankIt tells whether the active rows count the athlete's place
// within the team rather than the value.
struct ComponentTemplate
{
    const char *description;
    const char *comment;
    const char *groupName;
    int groupNumber;
    bool rankIt;
    RowTemplate rows[10];
};

constexpr int RowCount = 10;
constexpr auto TwoYears = Previous::TwoYears;
constexpr auto None = Previous::None;

constexpr const char *Combined = "Combined Rankings";
constexpr const char *Individual = "Individual Rankings";

// clang-format off
constexpr ComponentTemplate Components[] = {
    {"Strength", "Measures strength by totaling the bench, squat and dead lift",
     Combined, 1, true,
     {{"Bench", TwoYears}, {"Squat", TwoYears}, {"Dead Lift", None}}},
    {"Speed", "Measures speed by combining the 40yd dash and the shuttle",
     Combined, 1, true,
     {{"40yd", TwoYears}, {"Shuttle", TwoYears}}},
    {"Speed/Agility",
     "Measures basic speed and agility by combining the 40yd dash, shuttle and vertical jump",
     Combined, 1, true,
     {{"40yd", TwoYears}, {"Shuttle", TwoYears}, {"Vertical", None}}},
    {"Best Athlete",
     "An overall measure of athletic ability.  Combines strength (bench, squat and dead lift) "
     "with speed/agility (40yd dash, shuttle and vertical jump)",
     Combined, 1, true,
     {{"Bench", TwoYears}, {"Squat", TwoYears}, {"Dead Lift", None}, {"40yd", None},
      {"Shuttle", None}, {"Vertical", None}}},
    // Each individual ranking reads the log template of its own description in
    // row 1; its inactive row 2 keeps a previous value of two years.
    {"Bench",       "Bench ranking",          Individual, 2, false, {{"Bench", TwoYears},       {nullptr, TwoYears}}},
    {"Squat",       "Squat ranking",          Individual, 2, false, {{"Squat", TwoYears},       {nullptr, TwoYears}}},
    {"Dead Lift",   "Dead Lift ranking",      Individual, 2, false, {{"Dead Lift", TwoYears},   {nullptr, TwoYears}}},
    {"Curls",       "Curls ranking",          Individual, 2, false, {{"Curls", TwoYears},       {nullptr, TwoYears}}},
    {"Military",    "Military Press ranking", Individual, 2, false, {{"Military", TwoYears},    {nullptr, TwoYears}}},
    {"Incline",     "Incline Press ranking",  Individual, 2, false, {{"Incline", TwoYears},     {nullptr, TwoYears}}},
    {"Power Clean", "Power Clean ranking",    Individual, 2, false, {{"Power Clean", TwoYears}, {nullptr, TwoYears}}},
    {"Hang Clean",  "Hang Clean ranking",     Individual, 2, false, {{"Hang Clean", TwoYears},  {nullptr, TwoYears}}},
    {"40yd",        "40yd ranking",           Individual, 2, false, {{"40yd", TwoYears},        {nullptr, TwoYears}}},
    {"100yd",       "100yd ranking",          Individual, 2, false, {{"100yd", TwoYears},       {nullptr, TwoYears}}},
    {"Quarter",     "Quarter ranking",        Individual, 2, false, {{"Quarter", TwoYears},     {nullptr, TwoYears}}},
    {"Mile",        "Mile ranking",           Individual, 2, false, {{"Mile", TwoYears},        {nullptr, TwoYears}}},
    {"Shuttle",     "Shuttle ranking",        Individual, 2, false, {{"Shuttle", TwoYears},     {nullptr, TwoYears}}},
    {"Vertical",    "Vertical Jump ranking",  Individual, 2, false, {{"Vertical", TwoYears},    {nullptr, TwoYears}}},
    {"Height",      "Height ranking",         Individual, 2, false, {{"Height", TwoYears},      {nullptr, TwoYears}}},
    {"Weight",      "Weight ranking",         Individual, 2, false, {{"Weight", TwoYears},      {nullptr, TwoYears}}},
    {"Push Ups",    "Push Ups ranking",       Individual, 2, false, {{"Push Ups", TwoYears},    {nullptr, TwoYears}}},
    {"Sit Ups",     "Sit Ups ranking",        Individual, 2, false, {{"Sit Ups", TwoYears},     {nullptr, TwoYears}}},
    {"Pull Ups",    "Pull Ups ranking",       Individual, 2, false, {{"Pull Ups", TwoYears},    {nullptr, TwoYears}}},
};
// clang-format on

QStringList componentFields()
{
    QStringList fields = {
        QStringLiteral("ComponentDescription"),
        QStringLiteral("ComponentComment"),
        QStringLiteral("ComponentGroupName"),
        QStringLiteral("ComponentGroupNumber"),
        QStringLiteral("ComponentRankingID"),
        QStringLiteral("ComponentExpanded"),
        QStringLiteral("ComponentMode"),
        QStringLiteral("ComponentSource"),
        QStringLiteral("ComponentSourceParentID"),
        QStringLiteral("ComponentSourceChildID"),
        QStringLiteral("ComponentSourceType"),
        QStringLiteral("ComponentTimeFrame"),
        QStringLiteral("ComponentDate"),
        QStringLiteral("ComponentBeginDate"),
        QStringLiteral("ComponentEndDate"),
        QStringLiteral("ComponentPreviousType"),
        QStringLiteral("ComponentPreviousValue"),
        QStringLiteral("ComponentCalculationType"),
        QStringLiteral("ComponentFormula"),
        QStringLiteral("ComponentResultSort"),
        QStringLiteral("ComponentResultDecimalPlaces"),
        QStringLiteral("ComponentResultRoundingType"),
        QStringLiteral("ComponentResultRoundingMultiple"),
        QStringLiteral("ComponentResultTie"),
        QStringLiteral("ComponentPositionList"),
        QStringLiteral("ComponentPositionActive"),
    };
    const QStringList rowFields = {
        QStringLiteral("ComponentRowActive"),      QStringLiteral("ComponentSource"),
        QStringLiteral("ComponentSourceParentID"), QStringLiteral("ComponentSourceChildID"),
        QStringLiteral("ComponentSourceName"),     QStringLiteral("ComponentSourceType"),
        QStringLiteral("ComponentTimeFrame"),      QStringLiteral("ComponentDate"),
        QStringLiteral("ComponentBeginDate"),      QStringLiteral("ComponentEndDate"),
        QStringLiteral("ComponentPreviousType"),   QStringLiteral("ComponentPreviousValue"),
        QStringLiteral("ComponentRankIt"),         QStringLiteral("ComponentReverse"),
    };
    for (int n = 1; n <= RowCount; ++n) {
        for (const QString &field : rowFields)
            fields.append(field + QString::number(n));
    }
    return fields;
}

// The dates of a template and its rows, which the preconfigured rows leave at
// their starting value.
QDate startingDate()
{
    return QDate(1990, 1, 1);
}

QVariantList componentValues(const ComponentTemplate &component)
{
    const QString empty = QStringLiteral("");
    const int preconfiguredRankingID = 0;
    const int computedFromRows = 2; // mode
    const int sumOfActiveRows = 1;  // calculation type
    const int lowToHigh = 2;        // result sort
    const int noRounding = 0;       // result rounding type
    const float roundingMultiple = 0.01f;
    const int tiedPlacesBumped = 1;  // result tie: 1 2 2 4
    const int logTemplateSource = 2; // a row reads a log template
    const int mostRecentValue = 1;   // source type
    const int allDates = 1;          // time frame
    const QDate date = startingDate();

    QVariantList values = {
        QString::fromUtf8(component.description),
        QString::fromUtf8(component.comment),
        QString::fromUtf8(component.groupName),
        component.groupNumber,
        preconfiguredRankingID,
        false, // expanded
        computedFromRows,
        0, // source: the rows carry the sources
        0, // source parent ID
        0, // source child ID
        0, // source type
        0, // time frame
        date,
        date,
        date,
        0,    // previous type
        0.0f, // previous value
        sumOfActiveRows,
        empty, // formula
        lowToHigh,
        0, // result decimal places
        noRounding,
        roundingMultiple,
        tiedPlacesBumped,
        empty, // position list
        empty, // position active
    };
    for (const RowTemplate &row : component.rows) {
        const bool active = row.source != nullptr;
        const bool twoYears = row.previous == Previous::TwoYears;
        values += QVariantList{
            active,
            logTemplateSource,
            0, // source parent ID: the row names its log template by description
            0, // source child ID
            active ? QString::fromUtf8(row.source) : empty,
            mostRecentValue,
            allDates,
            date,
            date,
            date,
            twoYears ? 4 : 0,       // previous type: years
            twoYears ? 2.0f : 0.0f, // previous value
            active && component.rankIt,
            false, // reverse
        };
    }
    return values;
}

} // namespace

PreconfiguredList InitPreconfiguredComponents()
{
    PreconfiguredList list;
    list.fields = componentFields();
    for (const ComponentTemplate &component : Components)
        list.rows.append(componentValues(component));
    return list;
}
