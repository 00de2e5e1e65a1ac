#pragma once

#include "common/NavigationTree.h"

#include <QHash>

#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The navigation tree seam over the main window's tree widget: nodes are
// found by key, each node shows the picture of its image number. A node
// with a sort text goes among its siblings of the same kind by that text
// (without regard to case, after equal ones); others stand in the order they
// were added.
class TreeWidgetSink final : public NavigationTree
{
public:
    explicit TreeWidgetSink(QTreeWidget &tree) : m_tree(tree) {}

    void addNode(const QString &key, const QString &parentKey, const QString &text,
                 const QString &image) override;
    std::unique_ptr<TakenTreeNode> takeNode(const QString &key) override;
    void setText(const QString &key, const QString &text) override;
    bool findNode(const QString &key) const override;
    QStringList childKeys(const QString &key) const override;
    QString text(const QString &key) const override;
    bool isExpanded(const QString &key) const override;
    void setExpanded(const QString &key, bool expanded) override;

    // The text a node sorts by; none: it goes last.
    using SortText = std::function<std::optional<QString>(const QString &key, const QString &text)>;
    void setSortText(SortText sortText) { m_sortText = std::move(sortText); }

    QTreeWidgetItem *item(const QString &key) const { return m_items.value(key); }
    // The key a node was added under.
    static QString keyOf(const QTreeWidgetItem *item);
    // Removes every node.
    void clear();

private:
    class TakenItem;
    void forget(QTreeWidgetItem *item);
    void remember(QTreeWidgetItem *item);
    int insertionIndex(const QTreeWidgetItem *parent, const QString &key, const QString &sortText);
    bool childrenInOrder(const QTreeWidgetItem *parent, const QString &kind) const;

    QTreeWidget &m_tree;
    QHash<QString, QTreeWidgetItem *> m_items;
    SortText m_sortText;
    // The last parent a node with a sort text went under, and whether its
    // children are all of one kind, each with a sort text, in order: then a
    // node of that kind finds its place by halving instead of a search
    // through every sibling. Adding keeps it true or false; taking a node
    // out or putting one back forgets it.
    struct Ordered
    {
        const QTreeWidgetItem *parent = nullptr;
        QString kind;
        int count = -1; // the parent's children when it was last known
        bool inOrder = false;
    };
    Ordered m_ordered;
};
