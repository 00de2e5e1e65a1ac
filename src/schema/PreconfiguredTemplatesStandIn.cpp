/*
 * Supplies empty template lists and look-ups that leave found and id as the caller set them, so a
 * loop over the rows does nothing.
 */
#include "schema/PreconfiguredTemplatesStandIn.h"

// Stand-in for the preconfigured template lists until they land; removed then.

PreconfiguredList InitPreconfiguredSkills()
{
    return {};
}
PreconfiguredList InitPreconfiguredComponents()
{
    return {};
}
int IndexOfFieldName(const QStringList &fields, const QString &name)
{
    // An absent name gives -1, raised here to 0.
    return int(qMax<qsizetype>(0, fields.indexOf(name)));
}
void FindPreconfiguredSkill(Database &, const QStringList &, const QVariantList &, bool &, qint64 &)
{}
void FindPreconfiguredComponent(Database &, const QStringList &, const QVariantList &, bool &,
                                qint64 &)
{}
