/*
 * Files athletes under one team, new ones as well as ones already stored. Add settles the ID
 * first, then fills the object, hands it to the collection and last of all gives it a tree node.
 * Both Find overloads walk the members in collection order and stop at the first match.
 */
#include "model/organisation/Athletes.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/TeamClass.h"

Athletes::Athletes(TeamClass &team)
    : KeyedCollection<AthleteClass>(QStringLiteral("Athletes")), m_team(team)
{}

AthleteClass &Athletes::Add(const AthleteDetails &details, int id, bool addToTree)
{
    if (id == 0) {
        id = EntityRow::insert(
            QStringLiteral("Athletes"),
            {{QStringLiteral("AthleteFirstName"), details.FirstName},
             {QStringLiteral("AthleteLastName"), details.LastName},
             {QStringLiteral("AthleteIDNumber"), details.IDNumber},
             {QStringLiteral("AthleteGrade"), details.Grade},
             {QStringLiteral("AthleteDOB"), EntityRow::dateValue(details.DOB)},
             {QStringLiteral("AthleteWeight"), details.Weight},
             {QStringLiteral("AthleteHeight"), details.Height},
             {QStringLiteral("AthleteTeamID"), m_team.ID},
             {QStringLiteral("AthletePositionID"), details.Position ? details.Position->ID : 0}},
            name(), details.FirstName + QLatin1Char(' ') + details.LastName,
            EntityRow::Parent{QStringLiteral("Teams"), QStringLiteral("TeamID"), m_team.ID,
                              m_team.Description});
    } else {
        // The key is checked before the athlete is built and before the tree is touched.
        checkKeyFree(MakeNodeKey(AthleteClass::Prefix, id));
    }
    auto athlete = std::make_unique<AthleteClass>();
    athlete->ID = id;
    athlete->Key = MakeNodeKey(AthleteClass::Prefix, id);
    athlete->FirstName = details.FirstName;
    athlete->LastName = details.LastName;
    athlete->IDNumber = details.IDNumber;
    athlete->Grade = details.Grade;
    athlete->DOB = details.DOB;
    athlete->Weight = details.Weight;
    athlete->Height = details.Height;
    athlete->Team = &m_team;
    athlete->Position = details.Position;
    // The pointer is moved away here, so the rest of the method must use the returned reference.
    AthleteClass &added = AddToCollection(std::move(athlete));
    if (addToTree) {
        ModelTree().addNode(added.Key, m_team.NodeAthletes, added.FullName(), QStringLiteral("8"));
        // Node is set only along with a real tree node; without addToTree it is left as the new
        // object had it.
        added.Node = added.Key;
    }
    return added;
}

AthleteClass *Athletes::Find(const QString &fullName) const
{
    for (AthleteClass &athlete : *this)
        if (athlete.FullName() == fullName)
            return &athlete;
    return nullptr;
}

AthleteClass *Athletes::Find(const AthleteClass &target) const
{
    // The two names are compared separately: "Ann Marie" "Lee" and "Ann" "Marie Lee" share a full
    // name but do not match here.
    for (AthleteClass &athlete : *this)
        if (athlete.LastName == target.LastName && athlete.FirstName == target.FirstName)
            return &athlete;
    return nullptr;
}
