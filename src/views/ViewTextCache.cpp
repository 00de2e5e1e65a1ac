/*
 * Works out each number or date text on first request and returns the stored one afterwards.
 */
#include "views/ViewTextCache.h"

#include "common/DecimalText.h"
#include "views/ViewTexts.h"

#include <bit>

const QString &ViewTextCache::generalNumber(float value)
{
    // Keying by bits lets a NaN find its own entry, which float equality would not.
    const quint32 bits = std::bit_cast<quint32>(value);
    const QString *&text = m_numbers[bits];
    if (!text)
        text = &m_texts.emplace_back(GeneralNumberText(value));
    return *text;
}

const QString &ViewTextCache::shortDate(const QDate &date)
{
    const QString *&text = m_dates[date.toJulianDay()];
    if (!text)
        text = &m_texts.emplace_back(ViewTexts::shortDate(date));
    return *text;
}
