/*
 * Derives from a node's key the text that places it among its siblings. The leading letters select
 * the rule: athletes are looked up in the model by number, the named kinds use their own text, and
 * other kinds get no sort text.
 */
#include "tree/NodeOrder.h"

#include "common/NameOrder.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"

#include <QSet>

namespace NodeOrder {

namespace {

const AthleteClass *athleteOf(const Programs &programs, int id)
{
    // Stops at the first sport that knows the ID. The pointer refers to an object held by the
    // programs and must not outlive it.
    for (const ProgramClass &program : programs)
        for (const SportClass &sport : program.Sports())
            if (const AthleteClass *athlete = sport.GetAthlete(id))
                return athlete;
    return nullptr;
}

} // namespace

QString kindOf(const QString &key)
{
    // For "TL7:3" the loop stops at the digit with n = 2 and gives "TL"; a key that starts with no
    // letter gives an empty kind.
    qsizetype n = 0;
    while (n < key.size() && key.at(n).isLetter())
        ++n;
    return key.left(n);
}

std::optional<QString> sortText(const Programs &programs, const QString &key, const QString &text)
{
    static const QSet<QString> byName = {
        QStringLiteral("PR"), QStringLiteral("SP"), QStringLiteral("LO"), QStringLiteral("SK"),
        QStringLiteral("RA"), QStringLiteral("CO"), QStringLiteral("WO"), QStringLiteral("TE"),
        QStringLiteral("TL"), QStringLiteral("TR"), QStringLiteral("TW")};
    const QString kind = kindOf(key);
    if (kind == QLatin1String("AT")) {
        // The number follows the two letters, so "AT12" looks up athlete 12.
        const AthleteClass *athlete = athleteOf(programs, key.mid(2).toInt());
        if (!athlete)
            return std::nullopt;
        return athlete->LastName + NamePartBreak + athlete->FirstName;
    }
    if (byName.contains(kind))
        return text;
    return std::nullopt;
}

} // namespace NodeOrder
