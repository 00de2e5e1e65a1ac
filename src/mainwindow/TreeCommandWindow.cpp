/*
 * Hands the tree commands the navigation tree and passes the nodes they select to the controller.
 */
#include "mainwindow/TreeCommandWindow.h"

#include "mainwindow/TreeController.h"
#include "mainwindow/TreeWidgetSink.h"

const NavigationTree &TreeCommandWindow::navigationTree() const
{
    return m_tree;
}

void TreeCommandWindow::selectNode(const QString &key)
{
    m_controller.SelectNode(key);
}
