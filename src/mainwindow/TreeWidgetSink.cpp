/*
 * Places nodes in the tree widget and keeps a lookup from key to item beside it, so that callers
 * work with keys alone. Adding a node checks its key and parent, asks for a sort text, finds the
 * place among the siblings and then records the item. Taking a node drops its whole subtree from
 * the lookup and hands the items to an owner object, which can later put them back. The lookup
 * must hold just the items that are in the widget, and the remembered sibling order is valid only
 * while children arrive through adding, so the other structural changes clear it.
 */
#include "mainwindow/TreeWidgetSink.h"

#include "common/NameOrder.h"
#include "common/NumberedError.h"
#include "mainwindow/TreeIcons.h"
#include "tree/NodeOrder.h"

#include <QTreeWidget>

namespace {

constexpr int KeyRole = Qt::UserRole;
// Set only on nodes that were given a sort text; an invalid value here is how the searches below
// recognise a node to pass over.
constexpr int SortRole = Qt::UserRole + 1;

} // namespace

void TreeWidgetSink::addNode(const QString &key, const QString &parentKey, const QString &text,
                             const QString &image)
{
    // Both checks come before the item is created, so a refused node leaves the widget and the
    // lookup unchanged.
    if (m_items.contains(key)) {
        throw NumberedError(35602, QStringLiteral("TreeView.Add"),
                            QStringLiteral("Key is not unique in collection"));
    }
    QTreeWidgetItem *parent = parentKey.isEmpty() ? nullptr : m_items.value(parentKey);
    if (!parentKey.isEmpty() && !parent) {
        throw NumberedError(35601, QStringLiteral("TreeView.Add"),
                            QStringLiteral("Element not found"));
    }
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setIcon(0, TreeIcons::icon(image.toInt()));
    // The sort text is fixed when the node is added. setText changes what is shown but neither
    // this text nor the node's place.
    const std::optional<QString> sortText = m_sortText ? m_sortText(key, text) : std::nullopt;
    if (sortText)
        node->setData(0, SortRole, *sortText);
    const int at = sortText ? insertionIndex(parent, key, *sortText)
                   : parent ? parent->childCount()
                            : m_tree.topLevelItemCount();
    if (parent)
        parent->insertChild(at, node);
    else
        m_tree.insertTopLevelItem(at, node);
    m_items.insert(key, node);
    // If 5 children were known and there are now 6, this node is the one addition, so the order
    // still holds when the node has a sort text of the same kind. With any other difference the
    // memory is stale and is dropped. Top-level nodes are not tracked, since a null parent also
    // means that nothing is remembered.
    if (parent && parent == m_ordered.parent) {
        if (m_ordered.count + 1 == parent->childCount()) {
            m_ordered.inOrder =
                m_ordered.inOrder && sortText && NodeOrder::kindOf(key) == m_ordered.kind;
            m_ordered.count = parent->childCount();
        } else {
            m_ordered = {};
        }
    }
}

// One child without a sort text or of another kind is enough to answer false, because halving
// can't skip over children the way the search from the end does.
bool TreeWidgetSink::childrenInOrder(const QTreeWidgetItem *parent, const QString &kind) const
{
    QString previous;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem *child = parent->child(i);
        const QVariant text = child->data(0, SortRole);
        if (!text.isValid() || NodeOrder::kindOf(keyOf(child)) != kind)
            return false;
        if (i > 0 && CompareNameParts(previous, text.toString()) > 0)
            return false;
        previous = text.toString();
    }
    return true;
}

int TreeWidgetSink::insertionIndex(const QTreeWidgetItem *parent, const QString &key,
                                   const QString &sortText)
{
    const int count = parent ? parent->childCount() : m_tree.topLevelItemCount();
    const QString kind = NodeOrder::kindOf(key);
    // Many nodes of one kind added out of order (an import): the children
    // are known to be in order, so the place is found by halving, the same
    // place the search below gives. A load adds in order and ends the search
    // below at its first step, so it never pays for the check.
    const QTreeWidgetItem *last = count > 0 && parent ? parent->child(count - 1) : nullptr;
    // The shortcut is considered only when the last child is of the same kind and sorts after the
    // new node; otherwise the search below either stops at once or has to skip other kinds.
    if (last && last->data(0, SortRole).isValid() && NodeOrder::kindOf(keyOf(last)) == kind &&
        CompareNameParts(last->data(0, SortRole).toString(), sortText) > 0) {
        if (m_ordered.parent != parent || m_ordered.kind != kind || m_ordered.count != count)
            m_ordered = {parent, kind, count, childrenInOrder(parent, kind)};
        if (m_ordered.inOrder) {
            int low = 0;
            int high = count;
            // Ends at the first child that sorts after the new text, so equal texts stay in front.
            // With A, C, C, E and a new C the middle goes 2, then 3, and the answer is 3, after
            // both Cs.
            while (low < high) {
                const int middle = (low + high) / 2;
                if (CompareNameParts(parent->child(middle)->data(0, SortRole).toString(), sortText) <= 0)
                    low = middle + 1;
                else
                    high = middle;
            }
            return low;
        }
    }
    // From the end, so that a load, which adds in order, finds its place at
    // once; equal texts keep the order of adding.
    int firstAfter = -1;
    for (int i = count - 1; i >= 0; --i) {
        const QTreeWidgetItem *sibling = parent ? parent->child(i) : m_tree.topLevelItem(i);
        const QVariant siblingText = sibling->data(0, SortRole);
        // Nodes of other kinds may stand in between; they are passed over and keep their places.
        if (!siblingText.isValid() || NodeOrder::kindOf(keyOf(sibling)) != kind)
            continue;
        if (CompareNameParts(siblingText.toString(), sortText) <= 0)
            return i + 1;
        firstAfter = i;
    }
    // Reached when no sibling of this kind sorts before or equal to the node. With another kind,
    // B, D and a new A the answer is 1, just before B; without siblings of the kind the node goes
    // last.
    return firstAfter >= 0 ? firstAfter : count;
}

// An item taken out of the widget with its subtree, owned until it is put back
// at its place under the same parent.
class TreeWidgetSink::TakenItem final : public TakenTreeNode
{
public:
    TakenItem(TreeWidgetSink &sink, QTreeWidgetItem *item, QString parentKey, int index,
              QStringList expanded)
        : m_sink(sink), m_item(item), m_parentKey(std::move(parentKey)), m_index(index),
          m_expanded(std::move(expanded))
    {}

    void putBack() override
    {
        // The item is released on the first successful call, so a second call does nothing.
        if (!m_item)
            return;
        // The parent is looked up again by key, since its item may have left the tree in the
        // meantime.
        QTreeWidgetItem *parent = m_parentKey.isEmpty() ? nullptr : m_sink.item(m_parentKey);
        if (!m_parentKey.isEmpty() && !parent)
            return; // the parent is gone: the node stays out
        QTreeWidgetItem *item = m_item.release();
        m_sink.m_ordered = {};
        if (parent)
            parent->insertChild(m_index, item);
        else
            m_sink.m_tree.insertTopLevelItem(m_index, item);
        // The subtree must be back in the lookup before the expansion is restored, because
        // setExpanded finds its nodes there.
        m_sink.remember(item);
        for (const QString &key : m_expanded)
            m_sink.setExpanded(key, true);
    }

private:
    TreeWidgetSink &m_sink;
    std::unique_ptr<QTreeWidgetItem> m_item;
    QString m_parentKey;
    int m_index;
    QStringList m_expanded; // the subtree's nodes that were expanded
};

std::unique_ptr<TakenTreeNode> TreeWidgetSink::takeNode(const QString &key)
{
    m_ordered = {};
    QTreeWidgetItem *node = m_items.value(key);
    if (!node)
        return {};
    // Expansion belongs to the view and is lost once an item leaves it, so it is collected from
    // the whole subtree before the node is taken out.
    QStringList expanded;
    QList<const QTreeWidgetItem *> pending{node};
    while (!pending.isEmpty()) {
        const QTreeWidgetItem *each = pending.takeLast();
        if (each->isExpanded())
            expanded.append(keyOf(each));
        for (int i = 0; i < each->childCount(); ++i)
            pending.append(each->child(i));
    }
    forget(node);
    // Parent and index have to be read while the node is still in place. A top-level node has no
    // parent, which gives an empty parent key, and putBack reads that as top level.
    QTreeWidgetItem *parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : m_tree.indexOfTopLevelItem(node);
    if (parent)
        parent->takeChild(index);
    else
        m_tree.takeTopLevelItem(index);
    return std::make_unique<TakenItem>(*this, node, keyOf(parent), index, expanded);
}

void TreeWidgetSink::setText(const QString &key, const QString &text)
{
    if (QTreeWidgetItem *node = m_items.value(key))
        node->setText(0, text);
}

bool TreeWidgetSink::findNode(const QString &key) const
{
    return m_items.contains(key);
}

void TreeWidgetSink::clear()
{
    m_ordered = {};
    // The lookup is emptied before the widget deletes the items, so that no key leads to a deleted
    // item.
    m_items.clear();
    m_tree.clear();
}

// Drops the keys of the item and everything under it; the items themselves stay alive.
void TreeWidgetSink::forget(QTreeWidgetItem *item)
{
    m_items.remove(item->data(0, KeyRole).toString());
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

void TreeWidgetSink::remember(QTreeWidgetItem *item)
{
    m_items.insert(keyOf(item), item);
    for (int i = 0; i < item->childCount(); ++i)
        remember(item->child(i));
}

QStringList TreeWidgetSink::childKeys(const QString &key) const
{
    QStringList keys;
    // An empty key asks for the top-level nodes; an unknown key gives an empty list.
    if (key.isEmpty()) {
        for (int i = 0; i < m_tree.topLevelItemCount(); ++i)
            keys.append(keyOf(m_tree.topLevelItem(i)));
    } else if (const QTreeWidgetItem *node = m_items.value(key)) {
        for (int i = 0; i < node->childCount(); ++i)
            keys.append(keyOf(node->child(i)));
    }
    return keys;
}

QString TreeWidgetSink::text(const QString &key) const
{
    const QTreeWidgetItem *node = m_items.value(key);
    return node ? node->text(0) : QString();
}

bool TreeWidgetSink::isExpanded(const QString &key) const
{
    const QTreeWidgetItem *node = m_items.value(key);
    return node && node->isExpanded();
}

void TreeWidgetSink::setExpanded(const QString &key, bool expanded)
{
    if (QTreeWidgetItem *node = m_items.value(key))
        node->setExpanded(expanded);
}

QString TreeWidgetSink::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}
