/*
 * Finds an athlete's books, sheets, measures and readings, writes edits of its row and takes it
 * out of the program. The lookups scan the child collections in order and give a pointer to the
 * first match, or nullptr. Both edits follow one order: write the row, hand the old values to
 * ModelUndo, then assign the members, so a write that throws leaves the members as they were.
 * Removal has two phases that both walk cascade(): deleteRows works on the database, detach on the
 * tree and the current athlete.
 */
#include "model/organisation/AthleteClass.h"
#include "common/NodeKey.h"

#include "common/CountedProgress.h"
#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/CascadeChildren.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/Cards.h"

#include <limits>

namespace {

// The number of the Sunday-to-Saturday week that holds the day.
qint64 weekNumber(const QDate &day)
{
    // Julian day 0 is a Monday, so day 6 is the first Sunday.
    const qint64 sinceSunday = day.toJulianDay() - 6;
    // Integer division rounds towards zero, so days before that Sunday need their own branch to
    // round down: -1 and -7 both give week -1, and -8 gives -2.
    return sinceSunday >= 0 ? sinceSunday / 7 : -((6 - sinceSunday) / 7);
}

} // namespace

// Each collection keeps to this one athlete, passed by reference, which is why the class can't be
// copied. The leading :: picks the types, as the methods of the same names hide them inside the
// class.
AthleteClass::AthleteClass()
    : m_cards(std::make_unique<::Cards>(*this)), m_books(std::make_unique<::Books>(*this)),
      m_measures(std::make_unique<::Measures>(*this))
{}

// Defaulted here because unique_ptr needs the complete collection types to delete them, and the
// header only declares them.
AthleteClass::~AthleteClass() = default;

BookClass *AthleteClass::GetBook(int logID) const
{
    for (BookClass &book : *m_books)
        if (book.Log && book.Log->ID == logID)
            return &book;
    return nullptr;
}

// Sheets without a template are skipped. When two books hold the same template, the earlier book
// wins.
SheetClass *AthleteClass::GetSheet(int skillID) const
{
    for (const BookClass &book : *m_books)
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->ID == skillID)
                return &sheet;
    return nullptr;
}

SheetClass *AthleteClass::FindSheet(const QString &target) const
{
    bool isNumber = false;
    // Blanks are trimmed for the number test only; the name comparison further down uses the text
    // as given. A template whose name reads as a number, such as "100", is therefore not found by
    // that name.
    const double number = target.trimmed().toDouble(&isNumber);
    if (isNumber) {
        // Fractions round to the nearest ID, so "12.4" looks for sheet 12. The range check must
        // come before the cast to int: 3000000000 gives no sheet instead of some other ID.
        const qint64 id = qRound64(number);
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            return nullptr;
        for (const BookClass &book : *m_books)
            if (SheetClass *sheet = book.Sheets().ItemByID(int(id)))
                return sheet;
        // A number that matches no sheet ends the search here and is not tried as a name.
        return nullptr;
    }
    for (const BookClass &book : *m_books)
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->Description == target)
                return &sheet;
    return nullptr;
}

MeasureClass *AthleteClass::GetMeasure(int rankingID) const
{
    for (MeasureClass &measure : *m_measures)
        if (measure.Ranking && measure.Ranking->ID == rankingID)
            return &measure;
    return nullptr;
}

ReadingClass *AthleteClass::GetReading(int componentID) const
{
    for (const MeasureClass &measure : *m_measures)
        for (ReadingClass &reading : measure.Readings())
            if (reading.Component && reading.Component->ID == componentID)
                return &reading;
    return nullptr;
}

QString AthleteClass::FullName(bool lastNameFirst) const
{
    // Both forms join the parts as they are, so an empty first name leaves a leading blank or a
    // trailing comma and blank.
    if (lastNameFirst)
        return LastName + QStringLiteral(", ") + FirstName;
    return FirstName + QLatin1Char(' ') + LastName;
}

std::optional<float> AthleteClass::Age(const QDate &today) const
{
    if (!DOB.isValid())
        return std::nullopt;
    // Only Sundays passed count: born on a Saturday, the athlete is 1/52 the next day, while a
    // Sunday birth stays at 0 until the following Sunday. 520 weeks give 10.0.
    return float(double(weekNumber(today) - weekNumber(DOB)) / 52.0);
}

bool AthleteClass::Edit(const AthleteChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.FirstName)
        EntityRow::addChanged(columns, QStringLiteral("AthleteFirstName"), *changes.FirstName,
                              FirstName);
    if (changes.LastName)
        EntityRow::addChanged(columns, QStringLiteral("AthleteLastName"), *changes.LastName,
                              LastName);
    if (changes.IDNumber)
        EntityRow::addChanged(columns, QStringLiteral("AthleteIDNumber"), *changes.IDNumber,
                              IDNumber);
    if (changes.Grade)
        EntityRow::addChanged(columns, QStringLiteral("AthleteGrade"), *changes.Grade, Grade);
    // Both dates go through dateValue, so that they are compared in the form the column stores.
    if (changes.DOB)
        EntityRow::addChanged(columns, QStringLiteral("AthleteDOB"),
                              EntityRow::dateValue(*changes.DOB), EntityRow::dateValue(DOB));
    if (changes.Weight)
        EntityRow::addChanged(columns, QStringLiteral("AthleteWeight"), *changes.Weight, Weight);
    if (changes.Height)
        EntityRow::addChanged(columns, QStringLiteral("AthleteHeight"), *changes.Height, Height);
    // A team given as none is taken as not given: every athlete has a team.
    const bool teamGiven = changes.Team && *changes.Team;
    if (teamGiven)
        EntityRow::addChanged(columns, QStringLiteral("AthleteTeamID"), (*changes.Team)->ID,
                              Team ? Team->ID : 0);
    // Unlike the team, a position given as nullptr counts as given: it writes 0 and, below, clears
    // the member.
    if (changes.Position)
        EntityRow::addChanged(columns, QStringLiteral("AthletePositionID"),
                              *changes.Position ? (*changes.Position)->ID : 0,
                              Position ? Position->ID : 0);
    // Runs before any member changes, so FullName() still passes the old name here.
    EntityRow::update(QStringLiteral("Athletes"), QStringLiteral("AthleteID"), ID, columns,
                      QStringLiteral("Athletes.Edit"), FullName());

    // Must come before the assignments, while the members still hold the values to be kept.
    ModelUndo::keep(FirstName, LastName, IDNumber, Grade, DOB, Weight, Height, Team, Position);
    FirstName = changes.FirstName.value_or(FirstName);
    LastName = changes.LastName.value_or(LastName);
    IDNumber = changes.IDNumber.value_or(IDNumber);
    Grade = changes.Grade.value_or(Grade);
    DOB = changes.DOB.value_or(DOB);
    Weight = changes.Weight.value_or(Weight);
    Height = changes.Height.value_or(Height);
    // Only the reference moves; the athlete stays in the collection of the team it was added to.
    if (teamGiven)
        Team = *changes.Team;
    Position = changes.Position.value_or(Position);
    // An athlete without a node has nothing to relabel. The text is built after the assignments,
    // so it shows the new name.
    if (!Node.isEmpty())
        ModelTree().setText(Node, FullName());
    return true;
}

bool AthleteClass::EditContactInfo(const AthleteContact &contact, bool updateDatabase)
{
    // Pairs a column name with the given and the held value. Both are references, so the table has
    // to be used before the members are assigned below, or held would already show the new value.
    struct Column
    {
        const char *name;
        const std::optional<QString> &given;
        const QString &held;
    };
    const Column columns[] = {
        {"AthleteParent", contact.Guardian, Guardian},
        {"AthleteAddress1", contact.Address1, Address1},
        {"AthleteAddress2", contact.Address2, Address2},
        {"AthleteCity", contact.City, City},
        {"AthleteState", contact.State, State},
        {"AthleteZip", contact.Zip, Zip},
        {"AthleteHomePhone", contact.HomePhone, HomePhone},
        {"AthleteEmail", contact.Email, Email},
        {"AthleteEmergencyContact", contact.EmergencyContact, EmergencyContact},
        {"AthleteEmergencyPhone", contact.EmergencyPhone, EmergencyPhone}};
    // With updateDatabase false the row is left alone, but the members are still kept for undo and
    // assigned.
    if (updateDatabase) {
        EntityRow::Assignments changes;
        for (const Column &column : columns)
            if (column.given)
                EntityRow::addChanged(changes, QLatin1StringView(column.name), *column.given,
                                      column.held);
        EntityRow::update(QStringLiteral("Athletes"), QStringLiteral("AthleteID"), ID, changes,
                          QStringLiteral("Athletes.EditContactInfo"), FullName());
    }
    ModelUndo::keep(Guardian, Address1, Address2, City, State, Zip, HomePhone, Email,
                    EmergencyContact, EmergencyPhone);
    Guardian = contact.Guardian.value_or(Guardian);
    Address1 = contact.Address1.value_or(Address1);
    Address2 = contact.Address2.value_or(Address2);
    City = contact.City.value_or(City);
    State = contact.State.value_or(State);
    Zip = contact.Zip.value_or(Zip);
    HomePhone = contact.HomePhone.value_or(HomePhone);
    Email = contact.Email.value_or(Email);
    EmergencyContact = contact.EmergencyContact.value_or(EmergencyContact);
    EmergencyPhone = contact.EmergencyPhone.value_or(EmergencyPhone);
    return true;
}

// The pointers are borrowed: the athlete owns the collections, and the list is valid only as long
// as the athlete lives.
std::vector<CascadeChildren *> AthleteClass::cascade() const
{
    return {m_cards.get(), m_books.get(), m_measures.get()};
}

// Child rows go before the athlete's own row, so none is left referring to a deleted athlete. The
// members stay untouched, and the progress count moves once the athlete's rows are done.
void AthleteClass::deleteRows(Database &db) const
{
    for (const CascadeChildren *children : cascade())
        children->deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Athletes"), QStringLiteral("AthleteID"), ID,
                      QStringLiteral("Athletes"), Key);
    CountedProgress::step(CountedProgress::Unit::Athlete);
}

// Takes the nodes below the athlete away before its own node.
void AthleteClass::detach(NavigationTreeSink &tree)
{
    for (CascadeChildren *children : cascade())
        children->detachAll(tree);
    if (!Node.isEmpty())
        tree.removeNode(Node);
    CountedProgress::keepPainting();
    // Clears the global pointer so that it doesn't outlast the athlete's removal; the old pointer
    // is kept first so that an undo can bring it back.
    if (Global().CurrentAthlete == this) {
        ModelUndo::keep(Global().CurrentAthlete);
        Global().CurrentAthlete = nullptr;
    }
}
