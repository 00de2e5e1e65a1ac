#pragma once

#include <QString>

class Database;
class LogClass;
class Recordset;
class SkillClass;
class SportClass;

// Log templates made from the Skills rows that describe them: the sample
// (preconfigured) templates, or any template of the file.

// The sport's first log group of exactly that name, else a new one.
LogClass &FindOrAddLog(SportClass &sport, const QString &name);

// The preconfigured log template of the name; at its end when there is none.
Recordset PreconfiguredSkillRow(Database &db, const QString &name);

// A log template in the group with the improvement direction and line
// colours of a Skills row.
SkillClass &AddSkillFromRow(LogClass &group, const QString &name, const Recordset &row);

// Makes the log template from the preconfigured log template of the name, in
// one transaction, in the log group its row names (made when the sport has
// none of that name), or in groupWhenUnnamed when the row names none; none
// when there is no such row.
SkillClass *CreatePreconfiguredSkill(Database &db, SportClass &sport, const QString &name,
                                     const QString &groupWhenUnnamed);
