#include "model/reports/TagExpansion.h"

// Placeholder until the tag values are built: texts print as typed.
QString ExpandTemplateTags(const AthleteClass &, const WorkoutClass &, const PageClass &,
                           const QString &contents, TagTarget, qint16 &errorFlag)
{
    errorFlag = 0;
    return contents;
}
