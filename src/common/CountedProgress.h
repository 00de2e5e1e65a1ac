#pragma once

#include "common/ProgressSink.h"

#include <QFlags>
#include <QString>

#include <functional>

// Progress counted in units that the model finishes deep inside a command (the
// athletes of a deep copy, the templates whose results or cards a cascade
// delete takes, the teams whose athletes it takes), where the command cannot
// count them itself. The
// command opens one over the sink with the units it counts and the number it
// expects; the model calls step() as it finishes each unit of any kind. A
// step of a unit counted counts in the innermost one open, any other gives
// the count again, so that the window keeps painting; the dialog is given
// them at intervals. Where none is open a step does nothing.
class CountedProgress
{
public:
    enum class Unit
    {
        Athlete = 0x1,
        Template = 0x2,
        Team = 0x4
    };
    Q_DECLARE_FLAGS(Units, Unit)

    CountedProgress(ProgressSink &sink, const QString &caption, Units counted, int maximum);
    ~CountedProgress();
    CountedProgress(const CountedProgress &) = delete;
    CountedProgress &operator=(const CountedProgress &) = delete;

    static void step(Unit done);
    // Gives the count again, at intervals: work of no unit counted (taking
    // what was deleted out of memory and the tree) keeps the window painting.
    static void keepPainting();
    // While one is open, runs the work on a thread of its own and gives the
    // count again meanwhile, so that the window paints while it waits for
    // work it cannot count (the commit writing the file's pages); else runs it
    // here. An error of the work reaches the caller. The work must share
    // nothing with what the window does while it paints.
    static void runApart(const std::function<void()> &work);

private:
    ProgressScope m_scope;
    Units m_counted;
    int m_done = 0;
    CountedProgress *m_outer;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CountedProgress::Units)
