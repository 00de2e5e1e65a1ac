/*
 * Holds the fixed table of special tags and matches tag bodies against it. Other code can list the
 * table through SpecialTagTokens, while ParseSpecialTag turns a body into its key.
 */
#include "model/reports/TokenTag.h"

#include <array>

namespace {

using K = SpecialTagKey;

// The last number is the place in the designer's list and is independent of the row's position:
// Height is the fourth row but takes place 11. The array size must follow the number of rows. A
// shorter list would still compile and leave rows with a null tag.
constexpr std::array<SpecialTagToken, 33> Tokens{{
    {K::FirstName, "FirstName", "First Name", 1},
    {K::LastName, "LastName", "Last Name", 2},
    {K::FullName, "FullName", "Full Name", 3},
    {K::Height, "Height", "Height (ft & inches)", 11},
    {K::HeightInches, "HeightInches", "Height (inches)", 12},
    {K::Weight, "Weight", "Weight", 13},
    {K::Position, "Position", "Position", 5},
    {K::Age, "Age", "Age", 7},
    {K::AgeY, "AgeY", "Age in years", 8},
    {K::AgeYM, "AgeYM", "Age in years/months", 9},
    {K::Birthdate, "Birthdate", "Birthdate", 4},
    {K::Date, "Date", "Todays Date", 32},
    {K::Time, "Time", "Current Time", 33},
    {K::ReportName, "ReportName", "Report Name", 29},
    {K::TeamName, "TeamName", "Team Name", 28},
    {K::SportName, "SportName", "Sport Name", 27},
    {K::ProgramName, "ProgramName", "Program Name", 26},
    {K::Schwartz, "Schwartz", "Schwartz BWT Coeffecient", 14},
    {K::Malone, "Malone", "Malone BWT Coeffecient", 15},
    {K::IDNumber, "IDNumber", "ID Number", 6},
    {K::GradeClass, "GradeClass", "Grade/Class", 10},
    {K::SectionName, "SectionName", "Report Section Name", 30},
    {K::SectionNumber, "SectionNumber", "Report Section Number", 31},
    {K::ParentName, "ParentName", "Parent/Guardian Name", 16},
    {K::Address1, "Address1", "Address Line 1", 17},
    {K::Address2, "Address2", "Address Line 2", 18},
    {K::City, "City", "City", 19},
    {K::State, "State", "State", 20},
    {K::Zip, "Zip", "Zip", 21},
    {K::HomePhone, "HomePhone", "Home Phone", 22},
    {K::Email, "Email", "Email Address", 23},
    {K::EmergContact, "EmergContact", "Emergency Contact", 24},
    {K::EmergPhone, "EmergPhone", "Emergency Phone", 25},
}};

} // namespace

std::span<const SpecialTagToken> SpecialTagTokens()
{
    // The span refers to the constant table itself, so it stays valid for the whole run.
    return Tokens;
}

SpecialTagKey ParseSpecialTag(const QString &body)
{
    for (const SpecialTagToken &token : Tokens) {
        // The whole body has to match, so "agey" finds AgeY and is not taken for Age, although Age
        // stands earlier in the table.
        if (body.compare(QLatin1String(token.tag), Qt::CaseInsensitive) == 0)
            return token.key;
    }
    return SpecialTagKey::NotFound;
}
