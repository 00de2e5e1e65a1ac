#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "engine/FieldType.h"

#include <QString>
#include <QStringList>

// A database file with the tables of the organisation model (Programs, Bars,
// Sports, Positions, Teams, Athletes), opened as the program's current file.
namespace OrganisationFile {

inline FieldDef keyField(const QString &name)
{
    return {name, FieldType::Long, 0,    FieldAttribute::FixedSize | FieldAttribute::AutoIncrement,
            0,    false,           false};
}

inline FieldDef textField(const QString &name, int size = 50)
{
    return {name, FieldType::Text, size, FieldAttribute::VariableSize, 0, true, false};
}

inline FieldDef field(const QString &name, int type, bool required = false)
{
    return {name, type, 0, FieldAttribute::FixedSize, 0, false, required};
}

inline TableDef table(const QString &name, const QList<FieldDef> &fields,
                      const QStringList &parentColumns = {})
{
    TableDef t{name, fields, {}};
    t.indexes.append({fields.first().name, {fields.first().name}, true, true, false});
    for (const QString &parent : parentColumns)
        t.indexes.append({parent, {parent}, false, false, false});
    return t;
}

inline QList<TableDef> tables()
{
    using namespace FieldType;
    QList<FieldDef> bars{keyField("BarID"), field("BarProgramID", Long),
                         textField("BarDescription"), field("BarBarWeight", Integer)};
    for (int slot = 1; slot <= 10; ++slot) {
        bars.append(field(QStringLiteral("BarPlateInUse%1").arg(slot), Boolean));
        bars.append(field(QStringLiteral("BarPlateWeight%1").arg(slot), Single));
    }
    QList<FieldDef> sports{keyField("SportID"), textField("SportDescription"),
                           field("SportProgramID", Long), field("SportExpanded", Boolean)};
    for (const char *season : {"This", "Last"})
        for (const char *range : {"Season", "PreSeason", "GameSeason", "OffSeason"})
            for (const char *end : {"Begin", "End"})
                sports.append(
                    field(QStringLiteral("Sport%1%2%3Date").arg(season, range, end), Date));
    for (const char *flag : {"Logs", "Rankings", "Cards", "Teams", "Templates"})
        sports.append(field(QStringLiteral("Sport%1Expanded").arg(flag), Boolean));

    return {
        table("Programs", {keyField("ProgramID"), textField("ProgramDescription"),
                           field("ProgramType", Integer), field("ProgramExpanded", Boolean, true)}),
        table("Bars", bars, {"BarProgramID"}),
        table("Sports", sports, {"SportProgramID"}),
        table("Positions",
              {keyField("PositionID"), field("PositionSportID", Long),
               textField("PositionDescription"), textField("PositionGroup")},
              {"PositionSportID"}),
        table("Teams",
              {keyField("TeamID"), textField("TeamDescription"), field("TeamSportID", Long),
               field("TeamExpanded", Boolean), field("TeamLogsExpanded", Boolean),
               field("TeamRankingsExpanded", Boolean), field("TeamCardsExpanded", Boolean),
               field("TeamAthletesExpanded", Boolean)},
              {"TeamSportID"}),
        table("Athletes",
              {keyField("AthleteID"),
               field("AthleteTeamID", Long),
               field("AthletePositionID", Long),
               field("AthletePositionID2", Long),
               field("AthletePositionID3", Long),
               textField("AthleteFirstName"),
               textField("AthleteLastName"),
               textField("AthleteIDNumber"),
               field("AthleteGrade", Integer),
               field("AthleteDOB", Date),
               field("AthleteWeight", Single),
               field("AthleteHeight", Single),
               textField("AthleteParent"),
               textField("AthleteAddress1"),
               textField("AthleteAddress2"),
               textField("AthleteCity"),
               textField("AthleteState", 25),
               textField("AthleteZip", 15),
               textField("AthleteHomePhone", 25),
               textField("AthleteEmail"),
               textField("AthleteEmergencyContact"),
               textField("AthleteEmergencyPhone", 25),
               field("AthleteLineColor", Long)},
              {"AthleteTeamID", "AthletePositionID", "AthletePositionID2", "AthletePositionID3"}),
    };
}

// Creates the file and makes it the program's current database.
inline Database &create(const QString &path)
{
    Global().CurrentDatabase = Database::create(path);
    for (const TableDef &t : tables())
        Global().CurrentDatabase->createTable(t);
    return *Global().CurrentDatabase;
}

// The number of rows of a table in the current file.
inline int rows(const QString &tableName, const QString &where = {},
                const QVariantList &params = {})
{
    Recordset rs = Global().CurrentDatabase->openRecordset(
        QStringLiteral("SELECT count(*) AS n FROM ") + tableName +
            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        params);
    return rs.value(QStringLiteral("n")).toInt();
}

} // namespace OrganisationFile

#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "support/FakeTreeSink.h"
#include "support/TestHome.h"

// A current file with the organisation tables, a recording tree and a small
// organisation: program "North High" with sport "Football" (positions
// Quarterback and Receiver), team "Varsity" (Ann Lee at Quarterback, Bo Park)
// and team "JV" (Cy Diaz at Receiver).
struct OrganisationFixture
{
    TestHome home;
    FakeTreeSink tree;
    Database &db;
    ProgramClass *program = nullptr;
    SportClass *sport = nullptr;
    PositionClass *quarterback = nullptr;
    PositionClass *receiver = nullptr;
    TeamClass *varsity = nullptr;
    TeamClass *jv = nullptr;

    OrganisationFixture() : db(OrganisationFile::create(home.file(QStringLiteral("org.mdb")))) {}

    static AthleteDetails athlete(const QString &first, const QString &last,
                                  PositionClass *position = nullptr)
    {
        AthleteDetails details;
        details.FirstName = first;
        details.LastName = last;
        details.IDNumber = QStringLiteral("ID-") + last;
        details.Grade = 11;
        details.DOB = QDate(2009, 3, 4);
        details.Weight = 170.5f;
        details.Height = 70.25f;
        details.Position = position;
        return details;
    }

    void addOrganisation()
    {
        program = &Global().AllPrograms().Add(QStringLiteral("North High"), 1, 0, false);
        sport = &program->Sports().Add(QStringLiteral("Football"), 0);
        quarterback = &sport->Positions().Add(QStringLiteral("Quarterback"), 0);
        receiver = &sport->Positions().Add(QStringLiteral("Receiver"), 0);
        varsity = &sport->Teams().Add(QStringLiteral("Varsity"), 0);
        jv = &sport->Teams().Add(QStringLiteral("JV"), 0);
        varsity->Athletes().Add(athlete(QStringLiteral("Ann"), QStringLiteral("Lee"), quarterback),
                                0);
        varsity->Athletes().Add(athlete(QStringLiteral("Bo"), QStringLiteral("Park")), 0);
        jv->Athletes().Add(athlete(QStringLiteral("Cy"), QStringLiteral("Diaz"), receiver), 0);
        tree.log.clear();
    }

    // Rows per table, in a fixed order, for before-and-after comparisons.
    static QList<int> rowCounts()
    {
        QList<int> counts;
        for (const char *t : {"Programs", "Sports", "Positions", "Teams", "Athletes"})
            counts.append(OrganisationFile::rows(QLatin1StringView(t)));
        return counts;
    }
};
