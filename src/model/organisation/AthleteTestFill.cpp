/*
 * Builds a random name and a random birth date from the generator the caller passes in, so a
 * generator with a fixed seed gives repeatable results.
 */
#include "model/organisation/AthleteTestFill.h"

#include <QRandomGenerator>

namespace AthleteTestFill {

namespace {

QString capitalised(const QString &word)
{
    return word.left(1).toUpper() + word.mid(1).toLower();
}

const QString &drawn(const QStringList &list, QRandomGenerator &random)
{
    return list.at(random.bounded(list.size()));
}

} // namespace

QString name(const QStringList &firstNames, const QStringList &lastNames, QRandomGenerator &random)
{
    if (firstNames.isEmpty() || lastNames.isEmpty())
        return {};
    // Drawn in its own statement so that the first name takes its random number before the last
    // name does.
    const QString first = capitalised(drawn(firstNames, random));
    return first + u' ' + capitalised(drawn(lastNames, random));
}

QDate birthdate(QRandomGenerator &random)
{
    for (;;) {
        // bounded leaves out its upper limit, so the year is 1987 or 1988.
        const int month = random.bounded(1, 13);
        const int day = random.bounded(1, 31);
        const int year = random.bounded(1987, 1989);
        if (QDate::isValid(year, month, day))
            return {year, month, day};
    }
}

} // namespace AthleteTestFill
