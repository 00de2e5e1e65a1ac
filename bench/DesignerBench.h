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
