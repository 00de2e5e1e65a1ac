#include "model/organisation/BarLoading.h"

#include "common/DecimalText.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"

#include <optional>

namespace {

constexpr int PlateSlots = 10;
// More plates on one side than any real bar holds: such a weight cannot be
// loaded. Bounds the loop too, which a single-precision weight far beyond the
// plates (1e9) or a plate too small to lessen it would never end.
constexpr int MaxPlatesPerSide = 100;

// The bar as a number when it reads as one (numeric text included).
std::optional<double> barNumber(const QVariant &bar)
{
    if (Variant::isEmpty(bar) || Variant::isNull(bar))
        return std::nullopt;
    if (bar.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = bar.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    bool ok = false;
    const double number = bar.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

} // namespace

QString CalculateBarLoading(const QVariant &bar, float weight)
{
    if (!(weight > 0))
        return {};
    Database &db = EntityRow::database();
    Recordset row;
    if (const std::optional<double> id = barNumber(bar)) {
        if (!(*id > 0))
            return QStringLiteral("bar error");
        row = db.openRecordset(QStringLiteral("SELECT * FROM Bars WHERE BarID = ?"), {*id});
    } else {
        row = db.openRecordset(QStringLiteral("SELECT * FROM Bars WHERE BarDescription = ?"),
                               {bar.toString()});
    }
    if (row.recordCount() == 0)
        return {};

    float perSide = (weight - row.value(QStringLiteral("BarBarWeight")).toFloat()) / 2.0f;
    QString result;
    int taken = 0;
    for (int slot = 1; perSide > 0 && slot <= PlateSlots;) {
        const QVariant inUse = row.value(QStringLiteral("BarPlateInUse%1").arg(slot));
        const QVariant plateValue = row.value(QStringLiteral("BarPlateWeight%1").arg(slot));
        const float plate = plateValue.toFloat();
        const bool usable =
            !Variant::isNull(inUse) && inUse.toBool() && !Variant::isNull(plateValue) && plate > 0;
        if (usable && perSide - plate >= 0) {
            if (++taken > MaxPlatesPerSide)
                return {};
            perSide -= plate;
            result += GeneralNumberText(plate, QLocale::c()) + QLatin1Char(',');
        } else {
            ++slot;
        }
    }
    if (result.isEmpty())
        return result;
    if (perSide != 0)
        result += QLatin1Char('?');
    else
        result.chop(1);
    return result;
}
