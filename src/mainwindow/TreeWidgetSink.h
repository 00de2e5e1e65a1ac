#pragma once

#include "common/NavigationTreeSink.h"

#include <QHash>

class QTreeWidget;
class QTreeWidgetItem;

// The navigation tree seam over the main window's tree widget: nodes are
// found by key, children stand in the order they were added.
class TreeWidgetSink final : public NavigationTreeSink
{
public:
    explicit TreeWidgetSink(QTreeWidget &tree) : m_tree(tree) {}

    void addNode(const QString &key, const QString &parentKey, const QString &text,
                 const QString &image) override;
    void removeNode(const QString &key) override;
    void setText(const QString &key, const QString &text) override;
    bool findNode(const QString &key) const override;

    QTreeWidgetItem *item(const QString &key) const { return m_items.value(key); }
    // Removes every node.
    void clear();

private:
    void forget(QTreeWidgetItem *item);

    QTreeWidget &m_tree;
    QHash<QString, QTreeWidgetItem *> m_items;
};
