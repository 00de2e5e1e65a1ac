/*
 * Steps a numeric grade code by at most one, so 18 gives 19 and 19 stays.
 */
#include "commands/GradeAdvance.h"

namespace GradeAdvance {

qint16 advanced(qint16 grade, bool advanceRedShirt)
{
    if (grade >= 6 && grade <= 12)
        return qint16(grade + 1);
    if (grade == RedShirt)
        return advanceRedShirt ? qint16(15) : grade;
    if (grade >= 15 && grade <= 18)
        return qint16(grade + 1);
    return grade;
}

} // namespace GradeAdvance
