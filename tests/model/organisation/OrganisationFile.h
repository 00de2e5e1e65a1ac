#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>

// A database file with every expected table, opened as the program's current
// file.
namespace OrganisationFile {

inline Database &create(const QString &path)
{
    TestDatabase::createSchemaOnly(path).close();
    Global().CurrentDatabase = Database::open(path);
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
