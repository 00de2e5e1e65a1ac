#pragma once

#include "common/Today.h"
#include "model/logs/HistorySeries.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class BookClass;
class Books;
class Cards;
class MeasureClass;
class Measures;
class ReadingClass;
class CascadeChildren;
class Database;
class NavigationTreeSink;
class PositionClass;
class SeriesAverages;
class SheetClass;
class TeamClass;

// The personal and body fields an athlete is added with.
struct AthleteDetails
{
    QString FirstName;
    QString LastName;
    QString IDNumber;
    qint16 Grade = 0;
    QDate DOB; // an invalid date is stored as Null
    float Weight = 0;
    float Height = 0;                  // inches
    PositionClass *Position = nullptr; // none is stored as 0
};

// The columns AthleteClass::Edit can change; a field left empty is not written.
struct AthleteChanges
{
    std::optional<QString> FirstName = std::nullopt;
    std::optional<QString> LastName = std::nullopt;
    std::optional<QString> IDNumber = std::nullopt;
    std::optional<qint16> Grade = std::nullopt;
    std::optional<QDate> DOB = std::nullopt;
    std::optional<float> Weight = std::nullopt;
    std::optional<float> Height = std::nullopt;
    std::optional<TeamClass *> Team = std::nullopt;         // changes the reference and row only
    std::optional<PositionClass *> Position = std::nullopt; // nullptr: no position
};

// The contact columns AthleteClass::EditContactInfo can change.
struct AthleteContact
{
    std::optional<QString> Guardian = std::nullopt;
    std::optional<QString> Address1 = std::nullopt;
    std::optional<QString> Address2 = std::nullopt;
    std::optional<QString> City = std::nullopt;
    std::optional<QString> State = std::nullopt;
    std::optional<QString> Zip = std::nullopt;
    std::optional<QString> HomePhone = std::nullopt;
    std::optional<QString> Email = std::nullopt;
    std::optional<QString> EmergencyContact = std::nullopt;
    std::optional<QString> EmergencyPhone = std::nullopt;
};

// An athlete of a team: one row of Athletes, with personal, body and contact
// fields and a playing position of the team's sport.
class AthleteClass
{
public:
    static constexpr bool ItemRaises = false;
    static inline const QString Prefix = QStringLiteral("AT");

    AthleteClass();
    ~AthleteClass();
    AthleteClass(const AthleteClass &) = delete;
    AthleteClass &operator=(const AthleteClass &) = delete;

    QString FirstName;
    QString LastName;
    int ID = 0;
    TeamClass *Team = nullptr;         // owner, unless Edit gave another team
    PositionClass *Position = nullptr; // none when the athlete has no position
    QString Node;                      // key of the athlete's tree node; empty when none
    QString Key;
    QDate DOB;
    float Weight = 0;
    float Height = 0;
    qint16 Grade = 0;
    QString IDNumber;
    QString Guardian;
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString Zip;
    QString HomePhone;
    QString Email;
    QString EmergencyContact;
    QString EmergencyPhone;

    // One book per log group assigned to the athlete.
    ::Books &Books() const { return *m_books; }
    // One card per report template assigned to the athlete.
    ::Cards &Cards() const { return *m_cards; }
    // The first book of that log group, or none.
    BookClass *GetBook(int logID) const;
    // The first sheet, in any book, of that log template, or none.
    SheetClass *GetSheet(int skillID) const;
    // A number is taken as a sheet ID; any other text as the name of the
    // sheet's log template (exact). The first sheet found, or none.
    SheetClass *FindSheet(const QString &target) const;

    // One measure per ranking group assigned to the athlete.
    ::Measures &Measures() const { return *m_measures; }
    // The first measure of that ranking group, or none.
    MeasureClass *GetMeasure(int rankingID) const;
    // The first reading, in any measure, of that ranking template, or none.
    ReadingClass *GetReading(int componentID) const;

    // History rows: the athlete's own (by sheet, date, HistoryID), those of
    // every athlete of the team, those of the team's athletes of the same
    // primary position (both by date, then sheet).
    AthleteHistory PullLogData(const HistorySeriesQuery &query = {}) const;
    AthleteHistory PullTeamLogData(const HistorySeriesQuery &query = {}) const;
    AthleteHistory PullPositionLogData(const HistorySeriesQuery &query = {}) const;
    // The averages per log template name of the team's and of the position's
    // rows, as SeriesAverages::of() gives them for those rows.
    SeriesAverages TeamLogAverages(const HistorySeriesQuery &query = {}) const;
    SeriesAverages PositionLogAverages(const HistorySeriesQuery &query = {}) const;

    // "First Last", or "Last, First" when lastNameFirst.
    QString FullName(bool lastNameFirst = false) const;
    // Years of age as whole weeks: the Sundays after DOB up to and including
    // today, divided by 52. Negative for a birth date in the future; none
    // without a date of birth.
    std::optional<float> Age(const QDate &today = Today()) const;

    // Writes the given columns, then takes them over; the node shows the name.
    bool Edit(const AthleteChanges &changes);
    // Writes the given contact columns (unless updateDatabase is false), then
    // takes them over.
    bool EditContactInfo(const AthleteContact &contact, bool updateDatabase = true);
    // A new athlete of the same names, details, position (found or added by
    // name in the destination sport) and contact data in another team; with
    // copyAthleteData also its books with History, measures with readings and
    // cards, the groups and templates the destination sport lacks copied there
    // first. One transaction: on an error nothing is copied.
    AthleteClass &Copy(TeamClass &destinationTeam, bool copyAthleteData) const;

    // The child collections in the order a removal takes them: the athlete's
    // cards, books and measures, in that order, when their collections join
    // the athlete.
    std::vector<CascadeChildren *> cascade() const;

    // Removal phases (see CascadeChildren).
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Cards> m_cards;
    std::unique_ptr<::Books> m_books;
    std::unique_ptr<::Measures> m_measures;
};
