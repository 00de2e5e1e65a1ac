#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Numbers as the user's regional settings write them. A spreadsheet or a
// keyboard writes the settings' group separator in more than one form: a
// space as a plain, a no-break or a narrow no-break space, an apostrophe as
// a plain or a typographic one. Each form groups as the settings' own does,
// and only where it groups: three digits after it.

// The forms of the settings' group separator, its own first.
QString GroupSeparatorForms(const QLocale &locale);

// The number of a text in the settings' form, blanks around it allowed, its
// group separator in any of its forms; none for any other text.
std::optional<double> ReadLocaleNumber(const QString &text, const QLocale &locale);
