#pragma once

#include "views/ListView.h"

#include <functional>

// Builds a list view: the caption and button captions, then the grid by the
// fill. An error in the fill goes to ReportError under the procedure's name;
// the view keeps the rows filled up to it, as a list shows them.
ListView FillListView(const QString &procedure, const QString &caption,
                      const std::array<QString, 4> &buttons,
                      const std::function<void(ViewGrid &)> &fill);
