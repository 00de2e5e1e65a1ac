/*
 * Turns a comma-separated text file into records, in file order. Every column is looked up in the
 * header before the first data line is read, so a missing one raises an error before any record is
 * made. After that, a bad cell either drops its line or leaves just its own field empty.
 */
#include "CombineFile.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

namespace {

std::optional<float> number(const QStringList &cells, qsizetype column)
{
    // A line shorter than the header gives an empty value here instead of an access past its end.
    // Blank text fails to parse and is empty too, whereas "0" gives a real 0.
    if (column < 0 || column >= cells.size())
        return std::nullopt;
    bool ok = false;
    const float value = cells.at(column).trimmed().toFloat(&ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}

} // namespace

QList<CombineRecord> ReadCombineFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&file);
    const QStringList header = in.readLine().split(QLatin1Char(','));
    // Names must match the header exactly, with case and inner spaces, because the header cells
    // are not trimmed.
    const auto column = [&header](const char *name) {
        const qsizetype at = header.indexOf(QLatin1String(name));
        if (at < 0)
            throw std::runtime_error(std::string("the combine file has no column ") + name);
        return at;
    };
    const qsizetype year = column("Year"), player = column("player"), group = column("POS_GP"),
                    position = column("POS"), height = column("Height (in)"),
                    weight = column("Weight (lbs)"), dash = column("40 Yard"),
                    split10 = column("10-Yard Split"), split20 = column("20-Yard Split"),
                    vertical = column("Vert Leap (in)"), broad = column("Broad Jump (in)"),
                    cone = column("3Cone"), shuttle = column("Shuttle"),
                    bench = column("Bench Press");
    QList<CombineRecord> records;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char(','));
        const QString name = player < cells.size() ? cells.at(player).trimmed() : QString();
        // The first space divides the name: "A B C" gives "A" and "B C". A name of one word has no
        // space (-1) and its line is dropped, as for an empty name.
        const qsizetype space = name.indexOf(QLatin1Char(' '));
        const std::optional<float> h = number(cells, height), w = number(cells, weight);
        if (space <= 0 || !h || !w)
            continue;
        CombineRecord r;
        // A year that does not parse becomes 0 and the line is kept.
        r.Year = number(cells, year).value_or(0);
        r.FirstName = name.left(space);
        r.LastName = name.mid(space + 1);
        r.PositionGroup = cells.value(group).trimmed();
        r.Position = cells.value(position).trimmed();
        r.Height = *h;
        r.Weight = *w;
        r.Dash40 = number(cells, dash);
        r.Split10 = number(cells, split10);
        r.Split20 = number(cells, split20);
        r.Vertical = number(cells, vertical);
        r.Broad = number(cells, broad);
        r.Cone3 = number(cells, cone);
        r.Shuttle = number(cells, shuttle);
        r.BenchReps = number(cells, bench);
        records.append(r);
    }
    return records;
}
