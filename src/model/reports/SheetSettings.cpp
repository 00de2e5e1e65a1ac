/*
 * Holds the paper and card size lists and does the arithmetic and text conversion behind the sheet
 * settings. Sizes travel as texts between customText and readSize, which both use a point as
 * decimal separator whatever the locale. The layout functions work on plain numbers and keep no
 * state, so they can be called in any order; the result of headerAllowance has the unit that
 * autoSize expects in its input.
 */
#include "model/reports/SheetSettings.h"

#include "common/DecimalText.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace SheetSettings {

namespace {

// Sizes in inches, the metric papers converted from their millimetres.
constexpr std::array<PaperEntry, 11> Papers{{
    {u"Letter, 8½ x 11 in.", 1, 8.5f, 11},
    {u"Tabloid, 11 x 17 in.", 3, 11, 17},
    {u"Legal, 8½ x 14 in.", 5, 8.5f, 14},
    {u"Executive, 7½ x 10½ in.", 7, 7.25f, 10.5f},
    {u"A3, 297 x 420 mm", 8, 11.69f, 16.54f},
    {u"A4, 210 x 297 mm", 9, 8.27f, 11.69f},
    {u"B4, 250 x 354 mm", 12, 9.84f, 13.94f},
    {u"B5, 182 x 257 mm", 13, 7.17f, 10.12f},
    {u"Envelope #14, 5 x 11½ in.", 23, 5, 11.5f},
    {u"U.S. Standard Fanfold, 14 7/8 x 11 in.", 39, 14.875f, 11},
    {u"German Standard Fanfold, 8½ x 12 in.", 40, 8.5f, 12},
}};

} // namespace

std::span<const PaperEntry> papers()
{
    // The span refers to the constant array, so callers may keep it.
    return Papers;
}

QStringList cardSizes()
{
    return {QStringLiteral("8.5 x 11"), QStringLiteral("11 x 8.5"), QStringLiteral("8.5 x 14"),
            QStringLiteral("14 x 8.5"), QStringLiteral("7.5 x 10"), QStringLiteral("10 x 7.5"),
            QStringLiteral("8 x 5"),    QStringLiteral("6 x 4"),    QStringLiteral("5 x 3"),
            QStringLiteral("3.5 x 2")};
}

float cardLength(float inches)
{
    // A value that is not a number fails the comparison and so takes the smallest size too.
    return inches >= SmallestCardSize ? inches : SmallestCardSize;
}

QString lengthText(float inches)
{
    QString text = GeneralNumberText(inches, QLocale::c());
    // 0.75 becomes ".75" and -0.5 becomes "-.5", while a plain "0" has no point and stays.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString customText(float width, float height)
{
    return QStringLiteral("Custom ") + lengthText(width) + QStringLiteral(" x ") +
           lengthText(height);
}

std::optional<float> readNumber(const QString &text)
{
    bool ok = false;
    const float value = QLocale::c().toFloat(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> readCount(const QString &text)
{
    const std::optional<float> value = readNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(double(*value)); // half to even
    // The range is tested after rounding and before the cast: 32767.4 gives 32767, but 32767.5
    // rounds to 32768 and is refused.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return qint16(rounded);
}

SizeText readSize(const QString &text)
{
    QString rest = text;
    rest.remove(QStringLiteral("Custom"));
    // "Custom 8.5 x 11" leaves " 8.5 " and " 11", whose blanks readNumber trims. "8.5 x" still
    // counts as two parts, with no height; "8 x 5 x 3" has three and gives an empty result.
    const QStringList parts = rest.split(QLatin1Char('x'));
    SizeText size;
    if (parts.size() != 2)
        return size;
    size.twoParts = true;
    size.width = readNumber(parts.at(0));
    size.height = readNumber(parts.at(1));
    return size;
}

AutoSizeResult autoSize(const AutoSizeInput &in)
{
    const bool portrait = in.orientation == 0;
    // For any orientation but 0 the sheet's sides change places, while the margins stay with the
    // printed page.
    const float across = portrait ? in.sheetWidth : in.sheetHeight;
    const float down = portrait ? in.sheetHeight : in.sheetWidth;
    AutoSizeResult result;
    const int n = in.columns;
    const int m = in.rows;
    const float usableWidth = across - in.marginLeft - in.marginRight;
    // There is one gap fewer than there are cards. With 7.5 inches usable, two columns and a gap
    // of 0.5, each card is (7.5 - 0.5) / 2 = 3.5 wide.
    const float usableHeight = down - in.marginTop - in.marginBottom - float(in.headerAllowance);
    // A count below 1 is taken as 1, so the cards never divide by zero.
    result.width =
        n <= 1 ? usableWidth : (usableWidth - float(n - 1) * in.horizontalSpace) / float(n);
    result.height =
        m <= 1 ? usableHeight : (usableHeight - float(m - 1) * in.verticalSpace) / float(m);
    // Written as a negation so that a size that is not a number is refused as well. The width is
    // tested first, so one message at most is given.
    if (!(result.width > 0)) {
        result.refusalTitle = QStringLiteral("Invalid Card Width");
        result.refusal = QStringLiteral("The margins and spacing you've selected will result in a "
                                        "card width that is less than zero.");
    } else if (!(result.height > 0)) {
        result.refusalTitle = QStringLiteral("Invalid Card Height");
        result.refusal = QStringLiteral("The margins and spacing you've selected will result in a "
                                        "card height that is less than zero.");
    }
    return result;
}

int headerAllowance(const QList<int> &headingRowPixels, int twipsPerPixel)
{
    if (headingRowPixels.isEmpty())
        return 0;
    int pixels = 1;
    for (const int height : headingRowPixels)
        pixels += height + 1;
    // An inch has 1440 twips. Three rows of 31 pixels make 1 + 3 * 32 = 97 pixels, at 15 twips
    // each 1455 twips, hence 1 inch; less than half an inch gives 0.
    return int(std::nearbyint(double(pixels) * twipsPerPixel / 1440.0));
}

float centredMargin(float sheetExtent, qint16 cards, float cardExtent)
{
    // Two cards of 3.5 on 8.5 leave 1.5, so 0.75 on either side. Cards that need more than the
    // sheet give a negative margin.
    const double margin = (double(sheetExtent) - double(cards) * double(cardExtent)) / 2;
    return float(std::nearbyint(margin * 100) / 100);
}

} // namespace SheetSettings
