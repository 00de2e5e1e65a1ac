#include "common/KeyCompare.h"

#include "common/Variant.h"

#include <QDateTime>
#include <QLocale>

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
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

template <typename T> KeyOrder order(const T &a, const T &b)
{
    if (a < b)
        return KeyOrder::Less;
    if (b < a)
        return KeyOrder::Greater;
    return a == b ? KeyOrder::Equal : KeyOrder::Unordered;
}

} // namespace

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
    const bool textA = ka == Kind::Text || (ka == Kind::Empty && kb == Kind::Text);
    const bool textB = kb == Kind::Text || (kb == Kind::Empty && ka == Kind::Text);
    if (textA && textB) {
        const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
        return c < 0 ? KeyOrder::Less : c > 0 ? KeyOrder::Greater : KeyOrder::Equal;
    }
    if (textA)
        return KeyOrder::Greater;
    if (textB)
        return KeyOrder::Less;
    const auto valueOf = [](const QVariant &v, Kind k) {
        if (k == Kind::Empty)
            return 0.0;
        if (k != Kind::Date)
            return numberOf(v);
        return DateSerial(v.typeId() == QMetaType::QDate ? v.toDate().startOfDay()
                                                         : v.toDateTime());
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
