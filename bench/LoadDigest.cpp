/*
 * Walks the loaded model from the programs down and hashes each object's fields, then the tree's
 * nodes in sorted order, into one SHA-1 value. The model is read from Global(), so the load must
 * have finished before the call. Model objects are taken in the order their collections hold them,
 * which makes a changed order show as a changed digest. Links between objects go in as the
 * target's ID.
 */
#include "LoadDigest.h"

#include "common/GlobalState.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

// Writes each call as one line with a bar after every value: add("A", 3) hashes "A|3|" and a line
// end. The bars keep neighbouring fields apart, so "ab", "c" differs from "a", "bc", and the line
// end keeps objects apart.
class Digest
{
public:
    template <typename... Values> void add(const Values &...values)
    {
        (addOne(values), ...);
        m_hash.addData(QByteArrayView("\n"));
    }
    QString result() { return QString::fromLatin1(m_hash.result().toHex()); }

private:
    void addOne(const QString &text) { m_hash.addData(QByteArrayView((text + u'|').toUtf8())); }
    // An invalid date becomes an empty text, so a missing date still takes its place in the line.
    void addOne(const QDate &date) { addOne(date.toString(Qt::ISODate)); }
    // Nine significant digits are enough to tell any two different float values apart.
    void addOne(double number) { addOne(QString::number(number, 'g', 9)); }
    void addOne(int number) { addOne(QString::number(number)); }

    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

// A missing link counts as 0 instead of being left out, so losing or gaining one changes the
// digest.
int idOf(const auto *object)
{
    return object ? object->ID : 0;
}

} // namespace

QString LoadDigest(const QHash<QString, QStringList> &treeNodes)
{
    Digest d;
    for (const ProgramClass &program : Global().AllPrograms()) {
        d.add(program.Key, program.Description);
        for (const SportClass &sport : program.Sports()) {
            d.add(sport.Key, sport.Description);
            // Log templates, rankings and report templates are hashed with their own fields here,
            // under the sport; the athletes' books, measures and cards below add just the IDs of
            // those they point to.
            for (const LogClass &log : sport.Logs()) {
                d.add(log.Key, log.Description);
                for (const SkillClass &skill : log.Skills())
                    d.add(skill.Key, skill.Description);
            }
            for (const RankingClass &ranking : sport.Rankings()) {
                d.add(ranking.Key, ranking.Description);
                for (const ComponentClass &component : ranking.Components())
                    d.add(component.Key, component.Description);
            }
            for (const WorkoutClass &workout : sport.Workouts())
                d.add(workout.Key, workout.Description);
            for (const TeamClass &team : sport.Teams()) {
                d.add(team.Key, team.Description);
                for (const AthleteClass &a : team.Athletes()) {
                    // The node is part of the athlete's line, so a change in the link between
                    // athlete and tree is noticed even where the stored fields are equal.
                    d.add(a.Key, a.FirstName, a.LastName, a.IDNumber, int(a.Grade), a.DOB,
                          double(a.Weight), double(a.Height), idOf(a.Position), a.Node);
                    d.add(a.Guardian, a.Address1, a.Address2, a.City, a.State, a.Zip, a.HomePhone,
                          a.Email, a.EmergencyContact, a.EmergencyPhone);
                    for (const CardClass &card : a.Cards())
                        d.add(card.Key, idOf(card.Workout));
                    for (const BookClass &book : a.Books()) {
                        d.add(book.Key, idOf(book.Log));
                        for (const SheetClass &sheet : book.Sheets())
                            d.add(sheet.Key, idOf(sheet.Skill));
                    }
                    for (const MeasureClass &measure : a.Measures()) {
                        d.add(measure.Key, idOf(measure.Ranking));
                        // Totals and ranks are hashed as they stand in the model after the load,
                        // so a change in how they come out shows as well as a change in the
                        // readings' keys.
                        for (const ReadingClass &r : measure.Readings())
                            d.add(r.Key, idOf(r.Component), double(r.TeamTotal), r.TeamRank,
                                  double(r.PositionTotal), r.PositionRank, double(r.SportTotal),
                                  r.SportRank);
                    }
                }
            }
        }
    }
    // QHash gives its keys in no fixed order, which can differ from one run of the program to the
    // next. Sorting them makes equal trees give equal digests.
    QStringList keys = treeNodes.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString &key : keys) {
        QStringList node = treeNodes.value(key);
        // The key goes in ahead of its node's texts, each on a line of its own: key K with texts a
        // and b adds "K|", "a|" and "b|".
        node.prepend(key);
        for (const QString &part : node)
            d.add(part);
    }
    return d.result();
}
