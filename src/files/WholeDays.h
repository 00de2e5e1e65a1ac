#pragma once

#include <QString>

#include <optional>

// A count of days typed into a dialog: a decimal number ("." as the point,
// blanks around it allowed) rounded to a whole number, halves to the even
// neighbour (12.5 gives 12, 13.5 gives 14). Nothing when the text is no number
// or the result leaves the 16-bit range the day columns hold.
std::optional<int> WholeDays(const QString &text);
