#pragma once

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <optional>

// How the date cells of one athlete file read under the user's regional
// settings: day, month and year in the one order the settings give (month
// first where they name none, as the C locale), separated by "/", "-" or the
// settings' own separator, with a year of four digits or of two (1930 to
// 2029); or year first as 2009-02-03; or in the settings' own short form.
class DateCellReader
{
public:
    explicit DateCellReader(const QLocale &locale);

    // The date a trimmed cell text stands for; none for any other text.
    std::optional<QDate> read(const QString &text) const;
    // The form of the one order, as instructions name it: "dd.mm.yyyy",
    // "mm/dd/yyyy".
    QString form() const;

private:
    enum class Order
    {
        MonthFirst,
        DayFirst,
        YearFirst
    };

    std::optional<QDate> numeric(const QString &text) const;

    QLocale m_locale;
    QString m_shortForm;
    Order m_order = Order::MonthFirst;
    QStringList m_separators{QStringLiteral("/"), QStringLiteral("-")};
};
