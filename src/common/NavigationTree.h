#pragma once

#include "common/NavigationTreeSink.h"

#include <QStringList>

// The navigation tree with what the pruning and the expanded-node memory read
// and change besides adding and removing: children in the order they were
// added and the expanded flags.
class NavigationTree : public NavigationTreeSink
{
public:
    // Top-level nodes for an empty key; none for a key not in the tree.
    virtual QStringList childKeys(const QString &key) const = 0;
    virtual bool isExpanded(const QString &key) const = 0;
    // Does nothing for a key not in the tree.
    virtual void setExpanded(const QString &key, bool expanded) = 0;

    // Every key, each parent before its children, children in order.
    QStringList allKeys() const
    {
        QStringList keys;
        appendSubtree(QString(), keys);
        return keys;
    }

private:
    void appendSubtree(const QString &key, QStringList &keys) const
    {
        for (const QString &child : childKeys(key)) {
            keys.append(child);
            appendSubtree(child, keys);
        }
    }
};
