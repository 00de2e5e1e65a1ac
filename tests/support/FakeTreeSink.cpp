#include "support/FakeTreeSink.h"

#include "common/GlobalState.h"

FakeTreeSink::FakeTreeSink() { Global().setTree(this); }

FakeTreeSink::~FakeTreeSink() { Global().setTree(nullptr); }

void FakeTreeSink::addNode(const QString &key, const QString &parentKey, const QString &text,
                           const QString &image)
{
    if (!nodes.contains(key))
        order.append(key);
    nodes.insert(key, {parentKey, text, image});
    log.append(QStringLiteral("add ") + key);
}

void FakeTreeSink::removeNode(const QString &key)
{
    // A removed node takes its children with it, as in a tree widget.
    for (const QString &child : childrenOf(key))
        removeNode(child);
    nodes.remove(key);
    order.removeOne(key);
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
