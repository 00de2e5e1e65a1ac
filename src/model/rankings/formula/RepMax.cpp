/*
 * Turns a weight and a repetition count into a one-rep max, or back, through one factor per
 * method. Both public functions get the factor and its direction from factorOf(); where one
 * divides, the other multiplies, which keeps them inverse. The product or quotient is formed in
 * double and narrowed to float at the end, where the range is checked. Epley at 10 repetitions
 * gives k = 1.333, so 100 becomes 133.3 and 133.3 becomes 100 again.
 */
#include "model/rankings/formula/RepMax.h"

#include "model/rankings/formula/FormulaErrors.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float Fractions[24] = {0.971f, 0.943f, 0.917f, 0.893f, 0.870f, 0.847f, 0.826f, 0.806f,
                                 0.787f, 0.769f, 0.752f, 0.735f, 0.719f, 0.704f, 0.690f, 0.676f,
                                 0.662f, 0.649f, 0.637f, 0.625f, 0.613f, 0.602f, 0.592f, 0.581f};
// The formula's value at 25 repetitions, 1 / 1.75, which also stands for zero and negative counts.
constexpr float FractionBeyondTable = 0.571f;

// The method's factor k for r repetitions and whether the one-rep max is the
// weight divided by k (the factor is a fraction of the max) or multiplied by
// it; nullopt for an unknown method.
struct Factor
{
    float k;
    bool divides;
};

std::optional<Factor> factorOf(int reps, int method, const QString &source)
{
    const double r = reps;
    double k = 0;
    bool divides = true;
    switch (method) {
    case RepMaxMethods::FractionTable:
        return Factor{RepMaxPercent(reps), true};
    case RepMaxMethods::Brzycki:
        k = 1.0278 - 0.0278 * r;
        break;
    case RepMaxMethods::Epley:
        k = 1 + 0.0333 * r;
        divides = false;
        break;
    case RepMaxMethods::Lander:
        k = 1.013 - 0.0267123 * r;
        break;
    case RepMaxMethods::Lombardi:
        // Zero repetitions would make the power 0 and a negative count would make it NaN, so both
        // are refused before std::pow.
        if (reps < 1)
            throw FormulaErrors::invalid(
                source, QStringLiteral("The Lombardi method needs at least one repetition."));
        k = std::pow(r, 0.1);
        divides = false;
        break;
    case RepMaxMethods::Mayhew:
        k = 0.522 + 0.419 * std::exp(-0.055 * r);
        break;
    case RepMaxMethods::OConner:
        k = 1 + 0.025 * r;
        divides = false;
        break;
    case RepMaxMethods::Watham:
        k = 0.488 + 0.538 * std::exp(-0.075 * r);
        break;
    default:
        return std::nullopt;
    }
    return Factor{float(k), divides};
}

float toSingle(double value, const QString &source)
{
    // Tested while still a double, because a value beyond the float range cannot be judged once it
    // is narrowed.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, source);
    return float(value);
}

float multiply(float a, float k, const QString &source)
{
    return toSingle(double(a) * k, source);
}

float divide(float a, float k, const QString &source)
{
    // A negative count can bring the factor to zero: O'Conner at -40 repetitions gives 1 - 1.
    if (k == 0)
        throw FormulaErrors::divisionByZero(source);
    return toSingle(double(a) / k, source);
}

} // namespace

float RepMaxPercent(int reps)
{
    return reps >= 1 && reps <= 24 ? Fractions[reps - 1] : FractionBeyondTable;
}

float EstimateOneRepMax(float weight, int reps, int method)
{
    const QString source = QStringLiteral("EstimateOneRepMax");
    const std::optional<Factor> f = factorOf(reps, method, source);
    if (!f)
        return 0;
    return f->divides ? divide(weight, f->k, source) : multiply(weight, f->k, source);
}

float WeightForReps(float oneRepMax, int reps, int method)
{
    const QString source = QStringLiteral("WeightForReps");
    const std::optional<Factor> f = factorOf(reps, method, source);
    if (!f)
        return 0;
    return f->divides ? multiply(oneRepMax, f->k, source) : divide(oneRepMax, f->k, source);
}
