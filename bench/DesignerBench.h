#pragma once

#include <QString>

#include <functional>

class SportClass;

// Times the report template designer on the sport's report template with the
// most sections: loading it into the designer's working copy with the first
// preview of its first section, and redrawing the preview after one change.
// `time` gives the best timing of an action in milliseconds; `report`
// prints one figure with a note.
void MeasureDesigner(SportClass &sport,
                     const std::function<double(const std::function<void()> &)> &time,
                     const std::function<void(const char *, double, const QString &)> &report);

// Times the preview of one sheet of the same template's first section, made a
// sheet of rich-text cards in each degenerate layout (cards of no height or
// of 0.01 inch, many across and down, overlapping; the sheet of 100 x 1000
// also with a card of one short line): laying the sheet out and drawing its
// page as the preview window does. Prints each case's page count, items and
// a digest of what it draws.
void MeasureDegeneratePreviews(
    SportClass &sport, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
