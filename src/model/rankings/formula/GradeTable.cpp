/*
 * Keeps one grade list for the whole program in a function-local static, which the first access
 * through table() builds. Lookups scan that list from the front, so display order is also match
 * order.
 */
#include "model/rankings/formula/GradeTable.h"

namespace {

QList<GradeEntry> buildTable()
{
    return {{0, QStringLiteral("N/A")},           {6, QStringLiteral("6th")},
            {7, QStringLiteral("7th")},           {8, QStringLiteral("8th")},
            {9, QStringLiteral("9th")},           {10, QStringLiteral("10th")},
            {11, QStringLiteral("11th")},         {12, QStringLiteral("12th")},
            {13, QStringLiteral("HS Graduate")},  {14, QStringLiteral("Red shirt")},
            {15, QStringLiteral("Freshman")},     {16, QStringLiteral("Sophomore")},
            {17, QStringLiteral("Junior")},       {18, QStringLiteral("Senior")},
            {19, QStringLiteral("Col. Graduate")}};
}

QList<GradeEntry> &table()
{
    static QList<GradeEntry> grades = buildTable();
    return grades;
}

} // namespace

const QList<GradeEntry> &GradeTable()
{
    return table();
}

void InitGradeTable()
{
    // Assigns into the same list object, so a reference taken from GradeTable() stays valid, but
    // references to single entries do not.
    table() = buildTable();
}

QString GradeName(int code)
{
    for (const GradeEntry &entry : table())
        if (entry.code == code)
            return entry.text;
    return QString();
}
