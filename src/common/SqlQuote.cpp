/*
 * Turns values into text with doubled apostrophes; SqlQuote answers Null itself and leaves the
 * rest to EscapeQuotes, so it never meets that function's Null error.
 */
#include "common/SqlQuote.h"

#include "common/NumberedError.h"
#include "common/Variant.h"

namespace {

// A value as text; floating numbers at the digits their type holds.
QString textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        // 15 digits hide binary noise: 0.1 + 0.2 gives 0.3 rather than 0.30000000000000004.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace

QString EscapeQuotes(const QVariant &value)
{
    if (Variant::isNull(value))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull, QStringLiteral("EscapeQuotes"));
    return textOf(value).replace(QLatin1Char('\''), QLatin1String("''"));
}

QString SqlQuote(const QVariant &value)
{
    return Variant::isNull(value) ? QString() : EscapeQuotes(value);
}
