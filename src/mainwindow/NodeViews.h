#pragma once

#include "views/ListView.h"

#include <QString>

#include <functional>

class QGroupBox;

// What the detail pane shows for each node type: the frame, and either the
// list view the group list pane shows (built from the current objects of
// Global() at the grid's font size) or the function that fills the frame. A
// type without an entry, or an entry with neither, leaves the pane empty.
struct NodeView
{
    // The procedure name under which an error of the view is reported.
    QString procedure;
    QString frame;
    std::function<ListView(double fontSize)> list;
    std::function<void(QGroupBox &frame)> fill;

    bool shows() const { return bool(list) || bool(fill); }
};

// The view of a node type; an empty entry for a type without one.
NodeView NodeViewOf(int nodeType);
