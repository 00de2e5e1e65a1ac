/*
 * Walks a team's athletes, their cards and each card's pages once, at construction, and keeps
 * pointers to the rich-text and grid sections, so that filling them later costs the tag expansion
 * and not the walk. The pointers are borrowed: the team's model objects must outlive this object
 * and stay where they are until the last fill.
 */
#include "CardFilling.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/PageClass.h"
#include "model/reports/Pages.h"
#include "model/reports/TagExpansion.h"
#include "model/reports/WorkoutClass.h"

CardFilling::CardFilling(const TeamClass &team)
{
    for (const AthleteClass &athlete : team.Athletes())
        for (const CardClass &card : athlete.Cards())
            if (card.Workout)
                for (const PageClass &page : card.Workout->Pages())
                    if (page.CardStyle == PageClass::RichText || page.CardStyle == PageClass::Grid)
                        m_sections.push_back({&athlete, card.Workout, &page});
}

long long CardFilling::fill() const
{
    // Adding up the lengths of the expanded texts gives a figure that can be compared between
    // runs.
    long long characters = 0;
    for (const Section &section : m_sections) {
        const bool grid = section.page->CardStyle == PageClass::Grid;
        qint16 errorFlag = 0;
        characters +=
            ExpandTemplateTags(*section.athlete, *section.workout, *section.page,
                               grid ? section.page->GridContents : section.page->SheetContents,
                               grid ? TagTarget::Grid : TagTarget::RichText, errorFlag)
                .size();
    }
    return characters;
}
