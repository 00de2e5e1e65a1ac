#pragma once

#include <QDate>
#include <QString>

// Dates shown to the user in the order of the user's regional settings.
// Each place has a form of its own that writes month first ("M/d/yy",
// "MM/dd/yy", "M/d/yyyy"); it stands as it is where the settings write
// month first with "/", as US settings and settings without a form of their
// own (the C locale) do. Under any other settings a date takes their short
// date form, with its order, separators and leading zeros, and the year in
// as many digits as the place's form has.

// The form as a QDate pattern ("dd.MM.yy" under German settings for
// "M/d/yy").
QString ShortDateForm(const QString &monthFirst);
// The date in that form; "" for no date.
QString ShortDateText(const QDate &date, const QString &monthFirst);
