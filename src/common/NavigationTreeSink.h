#pragma once

#include <QString>

#include <memory>

// A node taken out of the navigation tree together with everything under it.
// putBack() returns it to the place among its siblings it was taken from;
// dropped without putBack() it is gone for good.
class TakenTreeNode
{
public:
    virtual ~TakenTreeNode() = default;
    virtual void putBack() = 0;
};

// The navigation tree as the model sees it: nodes named by key. The ui layer
// implements it over the tree widget; tests record the calls.
class NavigationTreeSink
{
public:
    virtual ~NavigationTreeSink() = default;

    virtual void addNode(const QString &key, const QString &parentKey, const QString &text,
                         const QString &image) = 0;
    // Removes a node with its subtree.
    virtual void removeNode(const QString &key) { takeNode(key); }
    // Takes a node out with its subtree, so that it can be put back where it
    // stood; none for a key not in the tree.
    virtual std::unique_ptr<TakenTreeNode> takeNode(const QString &key) = 0;
    virtual void setText(const QString &key, const QString &text) = 0;
    // The node's text; empty for a key not in the tree.
    virtual QString text(const QString &key) const = 0;
    virtual bool findNode(const QString &key) const = 0;
};
