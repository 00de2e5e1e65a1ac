#include "model/organisation/AthleteEntry.h"

#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/Sheets.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"

#include <QRegularExpression>

namespace {

void copyTeamAssignments(const AthleteClass &model, AthleteClass &athlete)
{
    for (const BookClass &book : model.Books()) {
        BookClass &newBook = athlete.Books().Add(*book.Log, 0);
        for (const SheetClass &sheet : book.Sheets())
            newBook.Sheets().Add(*sheet.Skill, 0);
    }
    for (const MeasureClass &measure : model.Measures()) {
        MeasureClass &newMeasure = athlete.Measures().Add(*measure.Ranking, 0);
        for (const ReadingClass &reading : measure.Readings())
            newMeasure.Readings().Add(*reading.Component, 0);
    }
    for (const CardClass &card : model.Cards())
        athlete.Cards().Add(*card.Workout, 0);
}

} // namespace

namespace AthleteEntry {

QStringList nameWords(const QString &typed)
{
    return typed.split(QRegularExpression(QStringLiteral(" +")), Qt::SkipEmptyParts);
}

QStringList lastNameChoices(const QStringList &words)
{
    QStringList choices;
    for (qsizetype first = 1; first < words.size(); ++first)
        choices.append(words.mid(first).join(QLatin1Char(' ')));
    return choices;
}

AthleteContact contactOf(const AthleteClass &a)
{
    return {a.Guardian,  a.Address1, a.Address2,         a.City,          a.State, a.Zip,
            a.HomePhone, a.Email,    a.EmergencyContact, a.EmergencyPhone};
}

QList<int> idsInNameOrder(const TeamClass &team)
{
    QList<int> ids;
    for (const AthleteClass *athlete : team.AthletesByLastName())
        ids.append(athlete->ID);
    return ids;
}

AthleteClass &addToTeam(TeamClass &team, const AthleteDetails &details,
                        const AthleteContact &contact)
{
    Transaction transaction(EntityRow::database());
    AthleteClass &athlete = team.Athletes().Add(details, 0);
    athlete.EditContactInfo(contact);
    if (team.Athletes().Count() > 1)
        copyTeamAssignments(*team.Athletes().Item(1), athlete);
    transaction.commit();
    return athlete;
}

void edit(AthleteClass &athlete, const AthleteDetails &details, const AthleteContact &contact)
{
    Transaction transaction(EntityRow::database());
    athlete.Edit({.FirstName = details.FirstName,
                  .LastName = details.LastName,
                  .IDNumber = details.IDNumber,
                  .Grade = details.Grade,
                  .DOB = details.DOB,
                  .Weight = details.Weight,
                  .Height = details.Height,
                  .Team = athlete.Team,
                  .Position = details.Position});
    athlete.EditContactInfo(contact);
    transaction.commit();
}

} // namespace AthleteEntry
