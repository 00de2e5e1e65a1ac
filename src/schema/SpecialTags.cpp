/*
 * Holds the fixed table that pairs each description offered to the user with the tag written into
 * a template. The two texts often differ: "Todays Date" stands for the tag Date, and "Age in
 * years/months" for AgeYM.
 */
#include "schema/SpecialTags.h"

const QList<SpecialTag> &SpecialTags()
{
    // The descriptions are shown as they stand, spelling included.
    static const QList<SpecialTag> tags = {
        {"First Name", "FirstName"},
        {"Last Name", "LastName"},
        {"Full Name", "FullName"},
        {"Birthdate", "Birthdate"},
        {"Position", "Position"},
        {"ID Number", "IDNumber"},
        {"Age", "Age"},
        {"Age in years", "AgeY"},
        {"Age in years/months", "AgeYM"},
        {"Grade/Class", "GradeClass"},
        {"Height (ft & inches)", "Height"},
        {"Height (inches)", "HeightInches"},
        {"Weight", "Weight"},
        {"Schwartz BWT Coeffecient", "Schwartz"},
        {"Malone BWT Coeffecient", "Malone"},
        {"Parent/Guardian Name", "ParentName"},
        {"Address Line 1", "Address1"},
        {"Address Line 2", "Address2"},
        {"City", "City"},
        {"State", "State"},
        {"Zip", "Zip"},
        {"Home Phone", "HomePhone"},
        {"Email Address", "Email"},
        {"Emergency Contact", "EmergContact"},
        {"Emergency Phone", "EmergPhone"},
        {"Program Name", "ProgramName"},
        {"Sport Name", "SportName"},
        {"Team Name", "TeamName"},
        {"Report Name", "ReportName"},
        {"Report Section Name", "SectionName"},
        {"Report Section Number", "SectionNumber"},
        {"Todays Date", "Date"},
        {"Current Time", "Time"},
    };
    return tags;
}
