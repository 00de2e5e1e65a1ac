#include "views/ViewTextCache.h"

#include "views/ViewTexts.h"

#include <bit>

const QString &ViewTextCache::generalNumber(float value)
{
    const quint32 bits = std::bit_cast<quint32>(value);
    auto found = m_numbers.find(bits);
    if (found == m_numbers.end())
        found = m_numbers.emplace(bits, ViewTexts::generalNumber(value)).first;
    return found->second;
}

const QString &ViewTextCache::shortDate(const QDate &date)
{
    const qint64 day = date.toJulianDay();
    auto found = m_dates.find(day);
    if (found == m_dates.end())
        found = m_dates.emplace(day, ViewTexts::shortDate(date)).first;
    return found->second;
}
