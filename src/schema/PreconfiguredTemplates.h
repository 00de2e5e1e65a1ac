#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

class Database;

// The preconfigured log templates (Skills rows with SkillLogID 0) and ranking
// templates (Components rows with ComponentRankingID 0) that every database
// file is given, and the look-ups that tell whether a file holds one and
// whether the stored row is current.
//
// A list holds column names and, per template, the typed values of those
// columns in the same order (QString, bool, int, float for Single columns,
// QDate). The values are meant to be bound as parameters, by the insert that
// writes a template as much as by the look-ups, so both store and compare the
// same values.
struct PreconfiguredList
{
    QStringList fields;
    QList<QVariantList> rows;
};

Q_DECLARE_METATYPE(PreconfiguredList)

// The 19 log templates over the nine Skills columns from SkillDescription to
// SkillPositionAvgLineColor.
PreconfiguredList InitPreconfiguredSkills();
// The 23 ranking templates over the 166 Components columns: the 26 template
// columns, then 14 columns for each of the rows 1 to 10.
PreconfiguredList InitPreconfiguredComponents();

// The position of the first field equal to name (case counts); 0 when there is
// none, the same as the first position.
int IndexOfFieldName(const QStringList &fields, const QString &name);

// Looks up the preconfigured log template of values' description. When the
// file holds it, id receives its SkillID, and found becomes true when its group
// name and improvement direction equal the list's. Both are only ever set,
// never cleared: the caller starts them at false and 0. Engine errors reach the
// caller.
void FindPreconfiguredSkill(Database &db, const QStringList &fields, const QVariantList &values,
                            bool &found, qint64 &id);
// The same for a ranking template (id receives its ComponentID; found when its
// group, calculation, result and row columns equal the list's). Engine errors
// are passed over: a failing first query leaves both untouched, a later failing
// comparison counts as matching, so that a file lacking newer columns is
// judged on the columns it has.
void FindPreconfiguredComponent(Database &db, const QStringList &fields, const QVariantList &values,
                                bool &found, qint64 &id);
