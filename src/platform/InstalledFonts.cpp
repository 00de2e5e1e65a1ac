/*
 * Decides whether a font family can be used as asked: it is present by name, or the system
 * replaces it with a listed family of the same metrics, so that text keeps its widths.
 */
#include "platform/InstalledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// Families and the families of the same metrics that fontconfig puts in
// their place.
constexpr std::array<std::pair<const char *, const char *>, 16> MetricCompatible{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arimo", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helvetica Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Tinos", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Cousine", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
    {"Bitstream Vera Sans", "DejaVu Sans"},
    {"Bitstream Vera Serif", "DejaVu Serif"},
    {"Bitstream Vera Sans Mono", "DejaVu Sans Mono"},
}};

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool FontIsInstalled(const QString &family)
{
    // A blank name asks for no particular family, so nothing is missing.
    if (family.trimmed().isEmpty())
        return true;
    for (const QString &installed : QFontDatabase::families())
        if (same(installed, family))
            return true;
    // QFontInfo names the family really used. Both halves of a pair must match: Calibri drawn with
    // Carlito counts as installed, Calibri drawn with DejaVu Sans does not.
    const QString standIn = QFontInfo(QFont(family)).family();
    for (const auto &[name, metricTwin] : MetricCompatible)
        if (same(family, QLatin1String(name)) && same(standIn, QLatin1String(metricTwin)))
            return true;
    return false;
}
