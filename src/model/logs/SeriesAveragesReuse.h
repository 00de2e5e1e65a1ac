#pragma once

#include "model/logs/SeriesAverages.h"

#include <QHash>
#include <QString>

// While one lives on a thread, the team's and the position's averages that
// the history graphs draw are read once for each team, position, log group or
// log template and filter, and given again to every athlete who asks for the
// same: the graphs of one click in the QuickView draw the same averages for
// each athlete of a team, hundreds of them. The History must not change while
// one lives. One made inside another keeps its own until it ends.
class SeriesAveragesReuse
{
public:
    SeriesAveragesReuse();
    ~SeriesAveragesReuse();
    SeriesAveragesReuse(const SeriesAveragesReuse &) = delete;
    SeriesAveragesReuse &operator=(const SeriesAveragesReuse &) = delete;

    // The innermost one living on this thread, or none.
    static SeriesAveragesReuse *current();

    // The averages kept under the key, or none.
    const SeriesAverages *find(const QString &key) const;
    void keep(const QString &key, const SeriesAverages &averages);

private:
    SeriesAveragesReuse *m_outer;
    QHash<QString, SeriesAverages> m_kept;
};
