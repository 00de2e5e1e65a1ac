/*
 * Reads date cells in an order of day, month and year that the constructor works out once from the
 * locale's short date form, along with the separators it allows. A cell is tried as year-month-day
 * first, then as three groups of digits, then in the locale's own short form, and the first valid
 * date is taken. The form shown to the user is built from the same order and separators.
 */
#include "exchange/DateCellReader.h"

#include <algorithm>
#include <array>

namespace {

// A two-digit year stands for one within 1930 to 2029.
int fullYear(int twoDigits)
{
    // 29 gives 2029 and 30 gives 1930.
    return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}

bool allDigits(const QString &part)
{
    // An empty part fails, so 1//2009 is not taken as numeric.
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

DateCellReader::DateCellReader(const QLocale &locale)
    : m_locale(locale), m_shortForm(locale.dateFormat(QLocale::ShortFormat))
{
    if (locale.language() == QLocale::C)
        return;
    const qsizetype day = m_shortForm.indexOf(QLatin1Char('d'));
    const qsizetype month = m_shortForm.indexOf(QLatin1Char('M'));
    const qsizetype year = m_shortForm.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0)
        return;
    // In yyyy-MM-dd the year stands at 0, before month and day; in dd.MM.yyyy the day at 0
    // precedes the month at 3; M/d/yy meets neither test and stays month first.
    if (year < day && year < month)
        m_order = Order::YearFirst;
    else if (day < month)
        m_order = Order::DayFirst;
    // The settings' own separator: what stands between the first two fields.
    qsizetype from = std::min({day, month, year});
    while (from < m_shortForm.size() && m_shortForm.at(from).isLetter())
        ++from;
    qsizetype to = from;
    while (to < m_shortForm.size() && !m_shortForm.at(to).isLetter())
        ++to;
    // For d. M. yyyy the text between is a point and a blank, trimmed to the point.
    const QString separator = m_shortForm.mid(from, to - from).trimmed();
    if (separator.size() == 1 && !m_separators.contains(separator))
        m_separators.append(separator);
}

std::optional<QDate> DateCellReader::read(const QString &text) const
{
    if (const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); date.isValid())
        return date;
    if (const std::optional<QDate> date = numeric(text))
        return date;
    QDate date = m_locale.toDate(text, m_shortForm);
    // toDate puts a two-digit year into the 1900s, so 12 reads as 1912 and is moved to 2012, while
    // 45 stays 1945.
    if (date.isValid() && !m_shortForm.contains(QLatin1String("yyyy")) && date.year() < 1930)
        date = date.addYears(100);
    if (date.isValid())
        return date;
    return std::nullopt;
}

QString DateCellReader::form() const
{
    // The last entry is the locale's own separator if one was added, else "-", in whose place "/"
    // is shown.
    const QString separator = m_separators.constLast() == QLatin1String("-")
                                  ? QStringLiteral("/")
                                  : m_separators.constLast();
    const QString day = QStringLiteral("dd");
    const QString month = QStringLiteral("mm");
    const QString year = QStringLiteral("yyyy");
    switch (m_order) {
    case Order::DayFirst:
        return day + separator + month + separator + year;
    case Order::YearFirst:
        return year + separator + month + separator + day;
    case Order::MonthFirst:
        break;
    }
    return month + separator + day + separator + year;
}

std::optional<QDate> DateCellReader::numeric(const QString &text) const
{
    for (const QString &separator : m_separators) {
        const QStringList parts = text.split(separator);
        if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), allDigits))
            continue;
        // Year, month and day as the order places them.
        static constexpr std::array<std::array<int, 3>, 3> places{{
            {2, 0, 1}, // month first
            {2, 1, 0}, // day first
            {0, 1, 2}, // year first
        }};
        // Order is the index, so the rows above must keep its sequence. Day first turns 03.02.2009
        // into year 2009 from part 2, month 02 from part 1 and day 03 from part 0.
        const std::array<int, 3> &at = places.at(std::size_t(m_order));
        const QString &year = parts.at(at[0]);
        const QString &month = parts.at(at[1]);
        const QString &day = parts.at(at[2]);
        // Once a separator gives three groups of digits the outcome is final; the remaining
        // separators are not tried.
        if (month.size() > 2 || day.size() > 2 || (year.size() != 2 && year.size() != 4))
            return std::nullopt;
        const int y = year.size() == 2 ? fullYear(year.toInt()) : year.toInt();
        const QDate date(y, month.toInt(), day.toInt());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    return std::nullopt;
}
