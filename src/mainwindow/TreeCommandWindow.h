#pragma once

#include "commands/CommandWindow.h"

class TreeController;
class TreeWidgetSink;

// The main window's tree as the tree commands see it.
class TreeCommandWindow final : public CommandWindow
{
public:
    TreeCommandWindow(const TreeWidgetSink &tree, TreeController &controller)
        : m_tree(tree), m_controller(controller)
    {}

    const NavigationTree &navigationTree() const override;
    void selectNode(const QString &key) override;

private:
    const TreeWidgetSink &m_tree;
    TreeController &m_controller;
};
