#include "common/Height.h"

#include "common/DecimalText.h"
#include "common/NumberedError.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Int16Min = std::numeric_limits<qint16>::min();
constexpr double Int16Max = std::numeric_limits<qint16>::max();

bool fitsInt16(double value)
{
    return value >= Int16Min && value <= Int16Max;
}

// The leading number of a text: optional sign, digits with at most one "."
// and an optional exponent; the first other character ends it; no digits give 0.
double leadingNumber(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto isDigit = [&](qsizetype k) {
        return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (isDigit(i)) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-')))
            ++k;
        if (isDigit(k)) {
            while (isDigit(k))
                ++k;
            i = k;
        }
    }
    return text.left(i).toDouble();
}

NumberedError overflow(const char *source)
{
    return RuntimeErrors::make(RuntimeErrors::Overflow, QString::fromLatin1(source));
}

} // namespace

QString FormatHeight(float inches)
{
    const double feet = std::floor(double(inches) / 12.0);
    if (!std::isfinite(feet) || !fitsInt16(feet) || !fitsInt16(feet * 12))
        throw overflow("FormatHeight");
    // The remaining inches at the precision the height was typed or stored
    // with: as many decimals as the shortest text of the float has, so that
    // 77.38 shows as 6' 5.38", never as the 5.379997 of single precision.
    const QString stored = ShortestDecimalText(inches);
    const qsizetype point = stored.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(stored.size() - point - 1);
    // Adding +0 turns a negative zero into 0.
    const double rest = double(inches) - feet * 12 + 0.0;
    QString text = QString::number(rest, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return QString::number(int(feet)) % QStringLiteral("' ") % text % QLatin1Char('"');
}

float ParseHeight(const QString &text)
{
    if (text.size() > Int16Max)
        throw overflow("ParseHeight");
    QString t = text;
    t.remove(QLatin1Char(' '));
    const qsizetype apostrophe = t.indexOf(QLatin1Char('\''));
    const qsizetype quote = t.indexOf(QLatin1Char('"'));
    if (apostrophe < 0 || quote < 0)
        return 0;
    const qsizetype mark = std::min(apostrophe, quote);

    const double feet = std::nearbyint(leadingNumber(t.left(mark)));
    if (!fitsInt16(feet) || !fitsInt16(feet * 12))
        throw overflow("ParseHeight");
    const double inches = feet * 12 + leadingNumber(t.mid(mark + 1));
    if (std::fabs(inches) > std::numeric_limits<float>::max())
        throw overflow("ParseHeight");
    return float(inches);
}
