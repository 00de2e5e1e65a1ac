#include "model/rankings/formula/BodyWeightCoefficients.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

struct Anchor
{
    int weight;
    double coefficient;
};

// The published coefficients every 10 lb and at the last row of each table.
constexpr Anchor SchwartzAnchors[] = {
    {90, 1.2803},  {100, 1.1223}, {110, 0.9991}, {120, 0.9029}, {130, 0.8276}, {140, 0.7682},
    {150, 0.7207}, {160, 0.6822}, {170, 0.6504}, {180, 0.6238}, {190, 0.6014}, {200, 0.5826},
    {210, 0.5670}, {220, 0.5545}, {230, 0.5449}, {240, 0.5379}, {250, 0.5328}, {260, 0.5289},
    {270, 0.5243}, {280, 0.5186}, {290, 0.5132}, {300, 0.5077}, {310, 0.5027}, {320, 0.4978},
    {330, 0.4932}, {340, 0.4887}, {350, 0.4845}, {360, 0.4805}, {365, 0.4784}};

constexpr Anchor MaloneAnchors[] = {
    {90, 1.1756},  {100, 1.0807}, {110, 1.0016}, {120, 0.9333}, {130, 0.8728}, {140, 0.8202},
    {150, 0.7737}, {160, 0.7387}, {170, 0.7074}, {180, 0.6786}, {190, 0.6521}, {200, 0.6287},
    {210, 0.6134}, {220, 0.5993}, {230, 0.5858}, {240, 0.5725}, {250, 0.5649}};

// The cubic through the four anchors around the weight's interval (the first
// four at the start of the table, the last four at its end): it passes
// through every published row and follows the curve's bend between them, so
// the pounds in between fall between their neighbours and never increase.
double interpolate(std::span<const Anchor> anchors, int weight)
{
    const qsizetype n = qsizetype(anchors.size());
    qsizetype segment = 0;
    while (segment + 2 < n && anchors[segment + 1].weight <= weight)
        ++segment;
    const qsizetype first = std::clamp<qsizetype>(segment - 1, 0, n - 4);
    double sum = 0;
    for (qsizetype i = first; i < first + 4; ++i) {
        double term = anchors[i].coefficient;
        for (qsizetype j = first; j < first + 4; ++j)
            if (j != i)
                term *=
                    double(weight - anchors[j].weight) / (anchors[i].weight - anchors[j].weight);
        sum += term;
    }
    return sum;
}

QList<CoefficientRow> buildTable(std::span<const Anchor> anchors)
{
    QList<CoefficientRow> rows;
    for (int w = anchors.front().weight; w <= anchors.back().weight; ++w)
        rows.append({qint16(w), float(std::round(interpolate(anchors, w) * 10000) / 10000)});
    return rows;
}

QList<CoefficientRow> &schwartz()
{
    static QList<CoefficientRow> table = buildTable(SchwartzAnchors);
    return table;
}

QList<CoefficientRow> &malone()
{
    static QList<CoefficientRow> table = buildTable(MaloneAnchors);
    return table;
}

float coefficient(const QList<CoefficientRow> &table, float bodyWeight)
{
    for (const CoefficientRow &row : table)
        if (float(row.weight) >= bodyWeight)
            return row.coefficient;
    return table.last().coefficient;
}

} // namespace

const QList<CoefficientRow> &SchwartzTable()
{
    return schwartz();
}

const QList<CoefficientRow> &MaloneTable()
{
    return malone();
}

void InitSchwartzTable()
{
    schwartz() = buildTable(SchwartzAnchors);
}

void InitMaloneTable()
{
    malone() = buildTable(MaloneAnchors);
}

float SchwartzCoefficient(float bodyWeight)
{
    return coefficient(schwartz(), bodyWeight);
}

float MaloneCoefficient(float bodyWeight)
{
    return coefficient(malone(), bodyWeight);
}
