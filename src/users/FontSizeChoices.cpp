#include "users/FontSizeChoices.h"

#include "users/UserPreferences.h"

namespace FontSizeChoices {

namespace {

constexpr int NavigationSmall = 0;
constexpr int DetailSmall = 1;

// The codes are the positions counted from 1; a code with a point size is one
// of the list's.
int index(float code, bool known, int small)
{
    return known ? int(code) - 1 : small;
}

} // namespace

int navigationIndex(float code)
{
    return index(code, NavigationFontPoints(code).has_value(), NavigationSmall);
}

int detailIndex(float code)
{
    return index(code, DetailFontPoints(code).has_value(), DetailSmall);
}

float navigationCode(int index)
{
    return float(index + 1);
}

float detailCode(int index)
{
    return float(index + 1);
}

} // namespace FontSizeChoices
