/*
 * Declares the template list type and its look-ups without needing the database's definition.
 * PreconfiguredTemplates.h defines the same struct, so a source file can include only one of the
 * two headers.
 */
#pragma once

// Stand-in for the preconfigured template lists until they land; removed then.

#include <QList>
#include <QStringList>
#include <QVariant>

class Database;

struct PreconfiguredList
{
    QStringList fields;
    QList<QVariantList> rows;
};

PreconfiguredList InitPreconfiguredSkills();
PreconfiguredList InitPreconfiguredComponents();
int IndexOfFieldName(const QStringList &fields, const QString &name);
// Results come back through found and id, which the caller must initialise.
void FindPreconfiguredSkill(Database &db, const QStringList &fields, const QVariantList &values,
                            bool &found, qint64 &id);
void FindPreconfiguredComponent(Database &db, const QStringList &fields, const QVariantList &values,
                                bool &found, qint64 &id);
