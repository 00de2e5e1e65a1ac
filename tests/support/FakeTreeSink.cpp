/*
 * Holds a navigation tree as a map of nodes by key, with a separate list, order, that gives the
 * sequence among siblings. Children are found by scanning order for their parent key. Taking a
 * node out moves its whole subtree into a TakenNodes object, which refers back to this tree and so
 * must not be used after the tree is gone.
 */
#include "support/FakeTreeSink.h"

#include "common/GlobalState.h"
#include "model/organisation/Programs.h"

FakeTreeSink::FakeTreeSink()
{
    Global().setTree(this);
}

FakeTreeSink::~FakeTreeSink()
{
    Global().setTree(nullptr);
}

void FakeTreeSink::addNode(const QString &key, const QString &parentKey, const QString &text,
                           const QString &image)
{
    // A key added again gets new values but keeps its old place.
    if (!nodes.contains(key))
        order.append(key);
    nodes.insert(key, {parentKey, text, image});
    log.append(QStringLiteral("add ") + key);
}

// Nodes taken out, children before their parents; put back in the opposite
// order, each at the place it was taken from.
class FakeTreeSink::TakenNodes final : public TakenTreeNode
{
public:
    TakenNodes(FakeTreeSink &tree, QList<Taken> taken) : m_tree(tree), m_taken(std::move(taken)) {}

    void putBack() override
    {
        // Each index was noted after the earlier removals, so they must be undone last to first.
        // Taking P from P, A, B notes A at 1, B at 1, P at 0; putting back gives P, then P, B,
        // then P, A, B.
        for (auto it = m_taken.crbegin(); it != m_taken.crend(); ++it) {
            m_tree.order.insert(it->index, it->key);
            m_tree.nodes.insert(it->key, it->node);
            if (it->expanded)
                m_tree.expanded.insert(it->key);
            m_tree.log.append(QStringLiteral("add ") + it->key);
        }
        // Emptied so that a second call puts nothing back.
        m_taken.clear();
    }

private:
    FakeTreeSink &m_tree;
    QList<Taken> m_taken;
};

std::unique_ptr<TakenTreeNode> FakeTreeSink::takeNode(const QString &key)
{
    // Read before takeInto, which removes the key. An unknown key is still logged as removed, but
    // gives a null result.
    const bool found = nodes.contains(key);
    QList<Taken> taken;
    takeInto(key, taken);
    if (!found)
        return {};
    return std::make_unique<TakenNodes>(*this, std::move(taken));
}

void FakeTreeSink::takeInto(const QString &key, QList<Taken> &taken)
{
    // A removed node takes its children with it, as in a tree widget.
    for (const QString &child : childrenOf(key))
        takeInto(child, taken);
    const qsizetype index = order.indexOf(key);
    if (index >= 0) {
        taken.append({index, key, nodes.value(key), expanded.contains(key)});
        order.removeAt(index);
    }
    nodes.remove(key);
    expanded.remove(key);
    log.append(QStringLiteral("remove ") + key);
}

void FakeTreeSink::setText(const QString &key, const QString &text)
{
    if (nodes.contains(key))
        nodes[key].text = text;
    log.append(QStringLiteral("text ") + key);
}

QStringList FakeTreeSink::childrenOf(const QString &parentKey) const
{
    QStringList keys;
    for (const QString &key : order)
        if (nodes.value(key).parentKey == parentKey)
            keys.append(key);
    return keys;
}

void FakeTreeSink::setExpanded(const QString &key, bool on)
{
    if (!nodes.contains(key))
        return;
    if (on)
        expanded.insert(key);
    else
        expanded.remove(key);
}

void FakeTreeSink::copyUnderRoot(NavigationTreeSink &tree) const
{
    tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"), QStringLiteral("1"));
    for (const QString &key : order) {
        const Node &node = nodes.value(key);
        tree.addNode(key, node.parentKey, node.text, node.image);
    }
}
