#pragma once

#include <QString>

#include <span>

// The facts a special tag ("<<" body ">>") can show: the athlete's fields, the
// report's and the section's names, the date and the time.
enum class SpecialTagKey
{
    FirstName,
    LastName,
    FullName,
    Height,
    HeightInches,
    Weight,
    Position,
    Age,
    AgeY,
    AgeYM,
    Birthdate,
    Date,
    Time,
    ReportName,
    TeamName,
    SportName,
    ProgramName,
    Schwartz,
    Malone,
    IDNumber,
    GradeClass,
    SectionName,
    SectionNumber,
    ParentName,
    Address1,
    Address2,
    City,
    State,
    Zip,
    HomePhone,
    Email,
    EmergContact,
    EmergPhone,
    NotFound
};

// One special tag as the designer offers it: the key, the tag as written
// (the Tokens row's TokenTag), its description and its place in the list.
struct SpecialTagToken
{
    SpecialTagKey key;
    const char *tag;
    const char *description;
    int order;
};

// The 33 special tags, in the order their bodies are matched.
std::span<const SpecialTagToken> SpecialTagTokens();

// The key a body names, compared without regard to case; blanks count, so
// " firstname" is NotFound.
SpecialTagKey ParseSpecialTag(const QString &body);
