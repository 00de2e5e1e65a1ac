/*
 * Turns text typed for an athlete into names, height and weight, and saves the athlete's details
 * and contact data together. Both saving functions open a transaction, write the details, then the
 * contact data, and commit last, so that an exception in between leaves nothing half stored.
 */
#include "model/organisation/AthleteEntry.h"

#include "common/Height.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamAssignments.h"
#include "model/organisation/TeamClass.h"

#include <QLocale>

namespace AthleteEntry {

// Only the blank character separates words, so "  Ann   Lee " gives "Ann" and "Lee".
QStringList nameWords(const QString &typed)
{
    return typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString nameOf(const QString &typed)
{
    return nameWords(typed.trimmed()).join(QLatin1Char(' '));
}

QStringList lastNameChoices(const QStringList &words)
{
    QStringList choices;
    // Starts at the second word so that one is left for the first name. Two words give one choice,
    // fewer give none.
    for (qsizetype first = 1; first < words.size(); ++first)
        choices.append(words.mid(first).join(QLatin1Char(' ')));
    return choices;
}

float heightOf(const QString &typed)
{
    // Read as ParseHeight reads it, the user's decimal separator as the point.
    QString text = typed;
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    // Only NumberedError is turned into 0; other exceptions pass through to the caller.
    try {
        return ParseHeight(text);
    } catch (const NumberedError &) {
        return 0;
    }
}

std::optional<double> weightOf(const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double weight = text.toDouble(&ok);
    return ok ? std::optional<double>(weight) : std::nullopt;
}

AthleteContact contactOf(const AthleteClass &a)
{
    // Filled by position: the order must match the fields of AthleteContact, and as all are
    // strings, a swap would still compile.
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
    // The assignments are read before the new athlete joins, so in an empty team it can't be taken
    // for the first athlete itself.
    return addToTeam(team, details, contact, TeamAssignments(team));
}

AthleteClass &addToTeam(TeamClass &team, const AthleteDetails &details,
                        const AthleteContact &contact, const TeamAssignments &assignments)
{
    Transaction transaction(EntityRow::database());
    AthleteClass &athlete = team.Athletes().Add(details, 0);
    athlete.EditContactInfo(contact);
    assignments.giveTo(athlete);
    transaction.commit();
    return athlete;
}

void edit(AthleteClass &athlete, const AthleteDetails &details, const AthleteContact &contact)
{
    Transaction transaction(EntityRow::database());
    // Passing the athlete's own team leaves it unchanged. Position is always given, so none in the
    // details removes the position.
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
