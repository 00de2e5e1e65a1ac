/*
 * Puts table definitions together from small field helpers and fills the tables with predictable
 * rows. makeAthletes creates the file and its table in one go, ready for addAthlete. For History
 * the caller creates the table from historyTable before addHistoryRows can insert into it. The
 * last two helpers check results: the rows in a table and the permissions of a file.
 */
#pragma once

#include "engine/Database.h"
#include "engine/FieldType.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// Small tables of athletes and History rows, made through the engine, for the
// tests of the database layer and of the repair.
namespace SmallTables {

// The values go in by position here and in the two helpers below, so all three depend on the order
// of FieldDef's members.
inline FieldDef key(const QString &name)
{
    return {name, FieldType::Long, 0,    FieldAttribute::FixedSize | FieldAttribute::AutoIncrement,
            0,    false,           false};
}

inline FieldDef text(const QString &name, int size = 50)
{
    return {name, FieldType::Text, size, FieldAttribute::VariableSize, 0, true, false};
}

inline FieldDef plain(const QString &name, int type)
{
    return {name, type, 0, FieldAttribute::FixedSize, 0, false, false};
}

// A small Athletes table: key, name, team reference (indexed), weight, birth date, flag.
inline TableDef athletesTable()
{
    TableDef t;
    t.name = QStringLiteral("Athletes");
    t.fields = {key(QStringLiteral("AthleteID")),
                text(QStringLiteral("AthleteLastName")),
                plain(QStringLiteral("AthleteTeamID"), FieldType::Long),
                plain(QStringLiteral("AthleteWeight"), FieldType::Single),
                plain(QStringLiteral("AthleteBirthDate"), FieldType::Date),
                plain(QStringLiteral("AthleteActive"), FieldType::Boolean)};
    // Each index bears the name of the one field it covers; the first two flags are on for the
    // key's index alone.
    t.indexes = {
        {QStringLiteral("AthleteID"), {QStringLiteral("AthleteID")}, true, true, false},
        {QStringLiteral("AthleteTeamID"), {QStringLiteral("AthleteTeamID")}, false, false, false}};
    return t;
}

// The caller owns the open database and must let go of it before the file is damaged or read as a
// closed one.
inline std::unique_ptr<Database> makeAthletes(const QString &path)
{
    auto db = Database::create(path);
    db->createTable(athletesTable());
    return db;
}

// The statement leaves out AthleteID, so the engine assigns the key, which is then returned. The
// weight 180.5 has an exact single-precision form and can be compared for equality after reading
// it back.
inline qint64 addAthlete(Database &db, const QString &name, int team = 1)
{
    db.execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName, AthleteTeamID, "
                              "AthleteWeight, AthleteBirthDate, AthleteActive) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name, team, 180.5f, QDate(2008, 3, 14), true});
    return db.lastInsertId();
}

// A History table: key, sheet reference and value, indexed by the named fields.
inline TableDef historyTable(const QStringList &indexedFields, int valueSize = 50)
{
    TableDef t{QStringLiteral("History"),
               {key(QStringLiteral("HistoryID")),
                plain(QStringLiteral("HistorySheetID"), FieldType::Long),
                text(QStringLiteral("HistoryValue"), valueSize)},
               {}};
    // Only the fields named here get an index; HistoryID has none unless it is in the list.
    for (const QString &field : indexedFields)
        t.indexes.append({field, {field}, false, false, false});
    return t;
}

// Rows 1 to `total` of historyTable: sheet i % 40, value "Value i".
inline void addHistoryRows(Database &db, int total)
{
    // Sheet numbers run from 0 to 39. With a total of 100, sheet 5 gets rows 5, 45 and 85, while
    // sheet 0 gets rows 40 and 80.
    for (int i = 1; i <= total; ++i)
        db.execute(
            QStringLiteral("INSERT INTO History (HistorySheetID, HistoryValue) VALUES (?, ?)"),
            {i % 40, QStringLiteral("Value %1").arg(i)});
}

// The table name goes into the statement unquoted, so it must be a plain identifier.
inline int count(Database &db, const QString &table = QStringLiteral("Athletes"))
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return rs.value(QStringLiteral("n")).toInt();
}

// Mode 0600 passes and 0640 fails. A missing file has no permissions at all and fails on
// WriteOwner.
inline bool ownerOnly(const QString &path)
{
    const auto p = QFile::permissions(path);
    return p.testFlag(QFileDevice::WriteOwner) &&
           !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
}

} // namespace SmallTables
