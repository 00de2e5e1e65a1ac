/*
 * Compares keys of mixed types by sorting each into a kind and then comparing either texts or
 * doubles. CompareKeys handles one pair and can answer Unordered. For many comparisons PrepareKeys
 * converts a whole set once, refusing sets that have no consistent order, and ComparePrepared then
 * needs only a plain three-way result. Both routes share the same conversions, so a change to one
 * must be matched in the other.
 */
#include "common/KeyCompare.h"

#include "common/Variant.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

enum class Kind
{
    Null,
    Empty,
    Number,
    Date,
    Text
};

Kind kindOf(const QVariant &v)
{
    // Tested before Null, so a value that passes both tests counts as Empty.
    if (Variant::isEmpty(v))
        return Kind::Empty;
    if (Variant::isNull(v))
        return Kind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Kind::Date;
    default:
        return Kind::Text;
    }
}

double numberOf(const QVariant &v)
{
    // True counts as -1 and therefore sorts before False, which is 0.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

double dateValue(const QVariant &v)
{
    return DateSerial(v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime());
}

template <typename T> KeyOrder order(const T &a, const T &b)
{
    if (a < b)
        return KeyOrder::Less;
    if (b < a)
        return KeyOrder::Greater;
    // Reached with unequal values only when one is NaN, which is neither less than, greater than
    // nor equal to anything.
    return a == b ? KeyOrder::Equal : KeyOrder::Unordered;
}

} // namespace

// Days since 30 December 1899 with the time of day as a fraction: 1 January 1900, 18:00 gives
// 2.75.
double DateSerial(const QDateTime &dateTime)
{
    static const qint64 day0 = QDate(1899, 12, 30).toJulianDay();
    return double(dateTime.date().toJulianDay() - day0) +
           dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

KeyOrder CompareKeys(const QVariant &a, const QVariant &b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Null || kb == Kind::Null)
        return KeyOrder::Unordered;
    // Empty adapts to the other side: it is compared as text with a text and as 0 with a number or
    // date. Two Empties meet as 0 and 0 and are equal.
    const bool textA = ka == Kind::Text || (ka == Kind::Empty && kb == Kind::Text);
    const bool textB = kb == Kind::Text || (kb == Kind::Empty && ka == Kind::Text);
    if (textA && textB) {
        const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
        return c < 0 ? KeyOrder::Less : c > 0 ? KeyOrder::Greater : KeyOrder::Equal;
    }
    // A text is greater than any number or date, whatever it says: the text "5" comes after the
    // number 10.
    if (textA)
        return KeyOrder::Greater;
    if (textB)
        return KeyOrder::Less;
    const auto valueOf = [](const QVariant &v, Kind k) {
        if (k == Kind::Empty)
            return 0.0;
        return k == Kind::Date ? dateValue(v) : numberOf(v);
    };
    return order(valueOf(a, ka), valueOf(b, kb));
}

std::optional<double> NumericKeyValue(const QVariant &key)
{
    switch (kindOf(key)) {
    case Kind::Empty:
        return 0.0;
    case Kind::Number:
        return numberOf(key);
    case Kind::Text: {
        const QString text = key.toString().trimmed();
        bool ok = false;
        // The default locale is tried first, so "1,5" is 1.5 where the comma is the decimal sign;
        // the plain form with a point is the second try.
        double value = QLocale().toDouble(text, &ok);
        if (!ok)
            value = text.toDouble(&ok);
        if (ok)
            return value;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The pointers must not be null. No result means that the set can't be ranked by ComparePrepared.
std::optional<std::vector<PreparedKey>> PrepareKeys(std::span<const QVariant *const> keys)
{
    bool texts = false;
    bool numbers = false;
    bool empty = false;
    for (const QVariant *key : keys) {
        switch (kindOf(*key)) {
        case Kind::Null:
            return std::nullopt;
        case Kind::Empty:
            empty = true;
            break;
        case Kind::Text:
            texts = true;
            break;
        default:
            numbers = true;
        }
    }
    // Empty would equal both "" and 0 although every text is greater than every number, so no
    // single order fits all three.
    if (empty && texts && numbers)
        return std::nullopt;
    std::vector<PreparedKey> prepared;
    prepared.reserve(keys.size());
    for (const QVariant *key : keys) {
        PreparedKey p;
        switch (kindOf(*key)) {
        case Kind::Empty:
            // The whole set decides what Empty stands for, which is why the kinds are gathered in
            // a pass of their own.
            p.kind = texts ? PreparedKey::Text : PreparedKey::Number;
            break;
        case Kind::Text:
            p.kind = PreparedKey::Text;
            p.text = key->toString();
            break;
        case Kind::Date:
            p.kind = PreparedKey::Date;
            p.number = dateValue(*key);
            break;
        default:
            p.number = numberOf(*key);
            // ComparePrepared has no answer for unordered and would report NaN as equal to every
            // number.
            if (std::isnan(p.number))
                return std::nullopt;
        }
        prepared.push_back(std::move(p));
    }
    return prepared;
}

// Only the sign of the result counts, as the text branch returns whatever compare() gives. Dates
// and numbers are compared by value with each other.
int ComparePrepared(const PreparedKey &a, const PreparedKey &b)
{
    const bool textA = a.kind == PreparedKey::Text;
    const bool textB = b.kind == PreparedKey::Text;
    if (textA != textB)
        return textA ? 1 : -1;
    if (textA)
        return a.text.compare(b.text, Qt::CaseSensitive);
    return a.number < b.number ? -1 : b.number < a.number ? 1 : 0;
}
