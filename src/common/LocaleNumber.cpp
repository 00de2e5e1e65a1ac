/*
 * Reads numbers in a locale's form by first rewriting each alternative group separator to the
 * locale's own, then leaving the parsing, including the check of the grouping, to QLocale.
 */
#include "common/LocaleNumber.h"

namespace {

const QString Spaces = QStringLiteral(" \u00a0\u202f");
const QString Apostrophes = QStringLiteral("'\u2019");

} // namespace

QString GroupSeparatorForms(const QLocale &locale)
{
    const QString own = locale.groupSeparator();
    if (own.size() != 1)
        return own;
    QString forms = own;
    for (const QString &kind : {Spaces, Apostrophes})
        if (kind.contains(own.front()))
            for (const QChar form : kind)
                if (form != own.front())
                    forms += form;
    return forms;
}

std::optional<double> ReadLocaleNumber(const QString &text, const QLocale &locale)
{
    QString written = text.trimmed();
    const QString forms = GroupSeparatorForms(locale);
    // Index 0 is the locale's own separator, so replacing starts at 1; with no separator the loop
    // does not run.
    for (qsizetype i = 1; i < forms.size(); ++i)
        written.replace(forms.at(i), forms.front());
    bool ok = false;
    const double value = locale.toDouble(written, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
