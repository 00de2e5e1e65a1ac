/*
 * One shared date overrides the clock while it is valid; each FixedToday saves the one before it
 * and puts it back, so guards must end in reverse order.
 */
#include "common/Today.h"

namespace {

QDate &fixedDate()
{
    static QDate date;
    return date;
}

} // namespace

QDate Today()
{
    const QDate &fixed = fixedDate();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

FixedToday::FixedToday(const QDate &date) : m_previous(fixedDate())
{
    fixedDate() = date;
}

FixedToday::~FixedToday()
{
    fixedDate() = m_previous;
}
