/*
 * Takes the date pattern from the user's locale where it departs from month first with "/", fits
 * its year to the length the caller's pattern asks for, and formats valid dates with it.
 */
#include "common/ShortDate.h"

#include <QLocale>

namespace {

// The settings' short date form when it differs from month first with "/"
// and writes the month as a number; else none.
QString ownForm()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return {};
    const QString form = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = form.indexOf(QLatin1Char('d'));
    const qsizetype month = form.indexOf(QLatin1Char('M'));
    const qsizetype year = form.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0 || form.contains(QLatin1String("MMM")))
        return {};
    const bool monthFirst = month < day && day < year;
    // The day follows the month here, so neither index can run past the end of the form.
    if (monthFirst &&
        form.at(month + (form.at(month + 1) == QLatin1Char('M') ? 2 : 1)) == QLatin1Char('/'))
        return {};
    return form;
}

} // namespace

QString ShortDateForm(const QString &monthFirst)
{
    QString form = ownForm();
    if (form.isEmpty())
        return monthFirst;
    // Cut to yy first, or the next step would double a yyyy into eight letters: dd.MM.yyyy becomes
    // dd.MM.yy, then yyyy again when asked for.
    form.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    if (monthFirst.contains(QLatin1String("yyyy")))
        form.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return form;
}

QString ShortDateText(const QDate &date, const QString &monthFirst)
{
    return date.isValid() ? date.toString(ShortDateForm(monthFirst)) : QString();
}
