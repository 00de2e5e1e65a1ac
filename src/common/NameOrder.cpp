/*
 * Compares names through one collator per thread, which both public functions obtain from
 * collator(), so that neither needs a lock nor builds a collator for each comparison.
 */
#include "common/NameOrder.h"

#include <QCollator>
#include <QLocale>

namespace {

// The collator of the settings in force, made again when they change.
const QCollator &collator()
{
    thread_local QLocale locale;
    thread_local QCollator collator = [] {
        QCollator made(locale);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    // A default-constructed QLocale reflects the current default, so a change takes effect at the
    // next comparison.
    const QLocale now;
    if (now != locale) {
        locale = now;
        collator = QCollator(now);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return collator;
}

} // namespace

int CompareNames(const QString &a, const QString &b)
{
    return collator().compare(a, b);
}

int CompareNameParts(const QString &a, const QString &b)
{
    const QCollator &names = collator();
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        qsizetype endA = a.indexOf(NamePartBreak, i);
        qsizetype endB = b.indexOf(NamePartBreak, j);
        if (endA < 0)
            endA = a.size();
        if (endB < 0)
            endB = b.size();
        // The first part that differs decides; later parts matter only between equal ones.
        if (const int c = names.compare(QStringView(a).sliced(i, endA - i),
                                        QStringView(b).sliced(j, endB - j)))
            return c;
        const bool moreA = endA < a.size();
        const bool moreB = endB < b.size();
        // With parts equal so far, the text that has ended goes first: "Smith" against "Smith",
        // break, "Ann" gives 0 - 1 = -1.
        if (!moreA || !moreB)
            return int(moreA) - int(moreB);
        i = endA + 1;
        j = endB + 1;
    }
}
