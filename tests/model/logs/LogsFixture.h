#pragma once

#include "model/organisation/OrganisationFile.h"

#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"

// The organisation fixture with a log group "Strength" of two templates,
// "Bench Press" (more is better, for every position) and "40-Yard Dash" (less
// is better, for the Receiver), assigned to the Varsity team: each of its
// athletes has a book with a sheet per template.
struct LogsFixture : OrganisationFixture
{
    LogClass *strength = nullptr;
    SkillClass *bench = nullptr;
    SkillClass *dash = nullptr;

    LogsFixture()
    {
        addOrganisation();
        strength = &sport->Logs().Add(QStringLiteral("Strength"), 0);
        bench = &strength->Skills().Add(QStringLiteral("Bench Press"), 0);
        bench->Edit({.ImprovementDirection = SkillClass::MoreIsBetter, .LineColor = 255});
        dash = &strength->Skills().Add(QStringLiteral("40-Yard Dash"), 0);
        dash->Edit({.ImprovementDirection = SkillClass::LessIsBetter,
                    .PositionList = QStringLiteral("Receiver")});
        assign(*strength, *varsity);
        tree.log.clear();
    }

    // What the Assign Log Group command does for each athlete of a team.
    static void assign(LogClass &log, const TeamClass &team)
    {
        for (AthleteClass &athlete : team.Athletes()) {
            BookClass &book = athlete.Books().Add(log, 0);
            for (SkillClass &skill : log.Skills())
                book.Sheets().Add(skill, 0);
        }
    }

    AthleteClass &ann() const { return *varsity->Athletes().Item(1); }
    SheetClass &annSheet(const SkillClass &skill) const { return *ann().GetSheet(skill.ID); }

    // Rows per table of the log side, in a fixed order.
    static QList<int> logRowCounts()
    {
        QList<int> counts;
        for (const char *t : {"Logs", "Skills", "Books", "Sheets", "History"})
            counts.append(OrganisationFile::rows(QLatin1StringView(t)));
        return counts;
    }
};
