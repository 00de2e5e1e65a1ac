#pragma once

#include "common/NavigationTree.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// A navigation tree in memory: nodes by key with parent, text, image and
// expanded flag; children in the order they were added.
class FakeTreeSink final : public NavigationTree
{
public:
    struct Node
    {
        QString parentKey;
        QString text;
        QString image;
    };

    FakeTreeSink();  // installs itself as the program's tree
    ~FakeTreeSink(); // and restores the default

    void addNode(const QString &key, const QString &parentKey, const QString &text,
                 const QString &image) override;
    std::unique_ptr<TakenTreeNode> takeNode(const QString &key) override;
    void setText(const QString &key, const QString &text) override;
    bool findNode(const QString &key) const override { return nodes.contains(key); }

    QStringList childrenOf(const QString &parentKey) const;
    // Shows the nodes in another tree (a window's) under its root node
    // "Vantrel", in the order they were added.
    void copyUnderRoot(NavigationTreeSink &tree) const;
    QStringList childKeys(const QString &key) const override { return childrenOf(key); }
    QString text(const QString &key) const override { return nodes.value(key).text; }
    bool isExpanded(const QString &key) const override { return expanded.contains(key); }
    void setExpanded(const QString &key, bool on) override;

    QMap<QString, Node> nodes;
    QStringList order; // keys in the order they were added
    QSet<QString> expanded;
    QStringList log; // "add KEY", "remove KEY", "text KEY"

private:
    // A node taken out: where it stood in the order of adding, and its values.
    struct Taken
    {
        qsizetype index;
        QString key;
        Node node;
        bool expanded;
    };
    class TakenNodes;
    void takeInto(const QString &key, QList<Taken> &taken);
};
