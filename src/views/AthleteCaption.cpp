/*
 * Collects the caption's parts in a list and joins them at the end, so that an athlete without a
 * position leaves no double gap between grade and height.
 */
#include "views/AthleteCaption.h"

#include "common/DecimalText.h"
#include "common/Height.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"
#include "model/rankings/formula/GradeTable.h"
#include "views/ViewTexts.h"

#include <QStringList>

QString AthleteCaption(const AthleteClass &athlete)
{
    QStringList parts{athlete.FullName(), GradeName(athlete.Grade)};
    if (athlete.Position)
        parts << athlete.Position->Description;
    parts << FormatHeight(athlete.Height)
          << GeneralNumberText(athlete.Weight) + QStringLiteral(" lbs");
    return parts.join(QStringLiteral("    "));
}
