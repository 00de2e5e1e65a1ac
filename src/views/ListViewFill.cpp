/*
 * Runs the caller's fill on the view's own grid, so rows written before a std::exception survive
 * in the returned view.
 */
#include "views/ListViewFill.h"

#include "common/ErrorLog.h"

ListView FillListView(const QString &procedure, const QString &caption,
                      const std::array<QString, 4> &buttons,
                      const std::function<void(ViewGrid &)> &fill)
{
    ListView view{caption, buttons, {}};
    try {
        fill(view.grid);
    } catch (const std::exception &error) {
        ReportError(procedure, 0, error);
    }
    return view;
}
