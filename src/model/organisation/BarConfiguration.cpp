/*
 * Takes bar configurations from typed text through the editor's checks to the Bars table and back.
 * fromRow turns a record into a configuration, columns turns a configuration into column values,
 * and both use slotColumn for the numbered plate columns. Weights stay text in the struct and
 * become numbers only while they are checked, sorted or stored. Insert and Update do not call
 * check, so a caller has to do that first or a text that is no number is stored as 0.
 */
#include "model/organisation/BarConfiguration.h"

#include "common/DecimalText.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The first in-use plate is compared with this value, so it has to be lighter than 999.
constexpr float NoPlateAbove = 999;

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

float plateWeight(const BarConfiguration::Plate &plate)
{
    return float(number(plate.Weight).value_or(0));
}

QString slotColumn(const char *name, int slot)
{
    // Slots count from 0 in the array but from 1 in the table: slot 0 gives BarPlateInUse1.
    return QLatin1StringView(name) + QString::number(slot + 1);
}

// Insert and Update share this list, so Update compares bars in their stored form: "45" and "45.0"
// are the same weight and cause no write.
EntityRow::Assignments columns(const BarConfiguration &bar, int programID)
{
    EntityRow::Assignments values{
        {QStringLiteral("BarProgramID"), programID},
        {QStringLiteral("BarDescription"), bar.Description},
        {QStringLiteral("BarBarWeight"), qRound(number(bar.BarWeight).value_or(0))}};
    for (int slot = 0; slot < BarConfiguration::SlotCount; ++slot) {
        const BarConfiguration::Plate &plate = bar.Plates[std::size_t(slot)];
        values.emplace_back(slotColumn("BarPlateInUse", slot), plate.InUse ? 1 : 0);
        values.emplace_back(slotColumn("BarPlateWeight", slot), plateWeight(plate));
    }
    return values;
}

// With inUseWeightsOnly a slot not in use keeps an empty weight, which columns would turn into 0.
// The bar given to Update as loaded should therefore come from Load, which keeps the weight of
// each slot.
BarConfiguration fromRow(const Recordset &row, bool inUseWeightsOnly)
{
    BarConfiguration bar;
    bar.Description = row.value(QStringLiteral("BarDescription")).toString();
    bar.BarWeight = row.value(QStringLiteral("BarBarWeight")).toString();
    for (int slot = 0; slot < BarConfiguration::SlotCount; ++slot) {
        BarConfiguration::Plate &plate = bar.Plates[std::size_t(slot)];
        plate.InUse = row.value(slotColumn("BarPlateInUse", slot)).toInt() != 0;
        if (plate.InUse || !inUseWeightsOnly)
            plate.Weight = GeneralNumberText(
                row.value(slotColumn("BarPlateWeight", slot)).toFloat(), QLocale::c());
    }
    return bar;
}

BarConfiguration::Check refused(const char *title, const char *text)
{
    return {BarConfiguration::Verdict::Refused,
            {QLatin1StringView(title), QLatin1StringView(text)}};
}

} // namespace

BarConfiguration::Check BarConfiguration::check() const
{
    if (Description.isEmpty())
        return refused("Bar Description", "Bar description cannot be blank.");
    const std::optional<double> barWeight = number(BarWeight);
    // The trunc test refuses 20.5 and the limits refuse 40000, as the largest 16-bit value is
    // 32767.
    if (!barWeight || *barWeight != std::trunc(*barWeight) ||
        *barWeight < std::numeric_limits<qint16>::min() ||
        *barWeight > std::numeric_limits<qint16>::max())
        return refused("Bar Weight", "Invalid entry for bar weight.");
    float previous = NoPlateAbove;
    bool anyInUse = false;
    for (const Plate &plate : Plates) {
        if (!plate.InUse)
            continue;
        anyInUse = true;
        const std::optional<double> weight = number(plate.Weight);
        if (!weight)
            return refused("Plate Weight", "An in-use plate weight must be a number.");
        if (*weight == 0)
            return refused("Plate Weight", "An in-use plate weight cannot be zero.");
        // Weights are compared as float, the form in which they are stored. The first finding ends
        // the check: 45, 25, 25 is refused at the third plate, while 25, 45, 45 gives OutOfOrder
        // at the second and shows its duplicate only when checked again after sorting.
        if (float(*weight) > previous)
            return {Verdict::OutOfOrder, {}};
        if (float(*weight) == previous)
            return refused("Plate Weight", "A plate can only be listed once...no duplicates.");
        previous = float(*weight);
    }
    if (!anyInUse)
        return refused("Plates", "Must have at least one plate in use.");
    return {};
}

void BarConfiguration::sortPlates()
{
    // Whole plates change slots, those not in use included, so an empty slot sinks below the
    // plates with a positive weight.
    std::stable_sort(Plates.begin(), Plates.end(), [](const Plate &a, const Plate &b) {
        return plateWeight(a) > plateWeight(b);
    });
}

QList<std::pair<int, BarConfiguration>> BarConfiguration::OfProgram(int programID)
{
    Recordset rows = EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM Bars WHERE BarProgramID = ? ORDER BY BarDescription, BarID"),
        {programID});
    QList<std::pair<int, BarConfiguration>> bars;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        bars.append({rows.value(QStringLiteral("BarID")).toInt(), fromRow(rows, true)});
    return bars;
}

std::optional<BarConfiguration> BarConfiguration::Load(int barID)
{
    Recordset row = EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM Bars WHERE BarID = ?"), {barID});
    if (row.recordCount() == 0)
        return std::nullopt;
    row.moveFirst();
    return fromRow(row, false);
}

int BarConfiguration::Insert(int programID) const
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    // The three lists grow together, so each question mark meets the value of its own column.
    for (const auto &[column, value] : columns(*this, programID)) {
        names.append(column);
        marks.append(QStringLiteral("?"));
        params.append(value);
    }
    Database &db = EntityRow::database();
    const int affected = db.execute(QStringLiteral("INSERT INTO Bars (%1) VALUES (%2)")
                                        .arg(names.join(u", "), marks.join(u", ")),
                                    params);
    // The new ID is asked for only after a row was written; otherwise it stays 0 and raises the
    // error below.
    const qint64 id = affected > 0 ? db.lastInsertId() : 0;
    if (id <= 0)
        throw NumberedError(
            4001, QStringLiteral("frmEditBar.cmdOK_Click"),
            QStringLiteral("Could not insert %1 into the database.").arg(Description));
    return int(id);
}

bool BarConfiguration::Update(int barID, int programID, const BarConfiguration &loaded) const
{
    // The same programID goes into both lists, so the program by itself never counts as a change.
    const EntityRow::Assignments changes =
        EntityRow::changed(columns(*this, programID), columns(loaded, programID));
    // An UPDATE with an empty SET list is not valid SQL. Load answers instead whether the row
    // still exists, which keeps the meaning of the return value.
    if (changes.empty())
        return Load(barID).has_value();
    QStringList sets;
    QVariantList params;
    for (const auto &[column, value] : changes) {
        sets.append(column + QStringLiteral(" = ?"));
        params.append(value);
    }
    // The ID goes last because its question mark stands after those of the SET list.
    params.append(barID);
    return EntityRow::database().execute(
               QStringLiteral("UPDATE Bars SET %1 WHERE BarID = ?").arg(sets.join(u", ")), params) >
           0;
}

bool BarConfiguration::Delete(int barID)
{
    return EntityRow::database().execute(QStringLiteral("DELETE FROM Bars WHERE BarID = ?"),
                                         {barID}) > 0;
}
