#pragma once

#include "model/reports/ReportsFixture.h"

#include "model/organisation/BarConfiguration.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/TagExpansion.h"

#include <memory>

// The reports fixture with History to fill tags from: Ann Lee's "Bench
// Press" 200 on 1 May 2024 and 225 on 8 May 2024; the bar "Olympic" (45 lb,
// plates 45, 25, 10, 5, 2.5) of the program; and Ann's reading of "Dash
// Score": team rank 3 with 87.5, position rank 1 with 80, sport rank 12 with
// 70.25. Bo Park has a book but no entries; Cy Diaz (JV) has no book.
struct TagsFixture : ReportsFixture
{
    PageClass *page = nullptr;
    ReadingClass *annDash = nullptr;

    TagsFixture()
    {
        page = weekly->Pages().Item(1);
        enter(ann(), *bench, QDate(2024, 5, 1), 200);
        enter(ann(), *bench, QDate(2024, 5, 8), 225);

        BarConfiguration olympic;
        olympic.Description = QStringLiteral("Olympic");
        olympic.BarWeight = QStringLiteral("45");
        const char *plates[] = {"45", "25", "10", "5", "2.5"};
        for (int slot = 0; slot < 5; ++slot)
            olympic.Plates[std::size_t(slot)] = {true, QLatin1StringView(plates[slot])};
        olympic.Insert(program->ID);

        MeasureClass &measure = ann().Measures().Add(*speed, 0);
        annDash = &measure.Readings().Add(*dashScore, 0);
        annDash->Edit({.TeamTotal = 87.5f,
                       .TeamRank = 3,
                       .PositionTotal = 80,
                       .PositionRank = 1,
                       .SportTotal = 70.25f,
                       .SportRank = 12});
        tree.log.clear();
    }

    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
    AthleteClass &cy() const { return *jv->Athletes().Item(1); }

    // A Varsity athlete with a book of the "Strength" log group.
    AthleteClass &addAthlete(const QString &first)
    {
        AthleteClass &athlete =
            varsity->Athletes().Add(this->athlete(first, QStringLiteral("X")), 0);
        BookClass &book = athlete.Books().Add(*strength, 0);
        for (SkillClass &skill : strength->Skills())
            book.Sheets().Add(skill, 0);
        return athlete;
    }

    void enter(const AthleteClass &athlete, const SkillClass &skill, const QDate &date, float value,
               bool badTest = false, bool needRetest = false)
    {
        db.execute(
            QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue, "
                           "HistoryBadTest, HistoryNeedRetest) VALUES (?, ?, ?, ?, ?)"),
            {athlete.GetSheet(skill.ID)->ID, date, value, badTest ? 1 : 0, needRetest ? 1 : 0});
    }

    QString fill(const AthleteClass &athlete, const QString &text,
                 TagTarget target = TagTarget::PlainText)
    {
        qint16 errorFlag = 99;
        const QString filled = ExpandTemplateTags(athlete, *weekly, *page, text, target, errorFlag);
        lastErrorFlag = errorFlag;
        return filled;
    }

    qint16 lastErrorFlag = 0;
};

// One fixture at a time (they share the program-wide model): tests that only
// read share one, a test that changes it takes a fresh one.
class TagsFixtures
{
public:
    TagsFixture &shared()
    {
        if (!m_current || !m_shared)
            start(true);
        return *m_current;
    }
    TagsFixture &fresh()
    {
        start(false);
        return *m_current;
    }

private:
    void start(bool shared)
    {
        m_current.reset();
        m_current = std::make_unique<TagsFixture>();
        m_shared = shared;
    }

    std::unique_ptr<TagsFixture> m_current;
    bool m_shared = false;
};
