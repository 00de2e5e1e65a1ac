#include "DesignerBench.h"

#include "model/organisation/SportClass.h"
#include "model/reports/Pages.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/WorkoutDesign.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "reports/DesignerPreview.h"

void MeasureDesigner(SportClass &sport,
                     const std::function<double(const std::function<void()> &)> &time,
                     const std::function<void(const char *, double, const QString &)> &report)
{
    WorkoutClass *biggest = nullptr;
    for (WorkoutClass &workout : sport.Workouts())
        if (!biggest || workout.Pages().Count() > biggest->Pages().Count())
            biggest = &workout;
    if (!biggest)
        return;
    constexpr int Zoom = 30;
    WorkoutDesign design;
    PrintDocument document;
    const double open = time([&] {
        design.load(*biggest);
        PreviewWorkouts(document, design.SectionSlots, Zoom, 1);
    });
    report("open the designer on the largest report template", open,
           QStringLiteral("%1 sections, target < 300 ms").arg(design.LoadedSectionCount));
    int step = 0;
    const double redraw = time([&] {
        design.slot(1).MarginLeft = 0.5f + float(++step % 2) / 4;
        PreviewWorkouts(document, design.SectionSlots, Zoom, 1);
    });
    report("redraw the designer's preview after a change", redraw, "target < 100 ms");
}
