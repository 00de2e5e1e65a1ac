#pragma once

#include "common/NavigationTreeSink.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A navigation tree in memory: nodes by key with parent, text and image.
class FakeTreeSink final : public NavigationTreeSink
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
    void removeNode(const QString &key) override;
    void setText(const QString &key, const QString &text) override;
    bool findNode(const QString &key) const override { return nodes.contains(key); }

    QStringList childrenOf(const QString &parentKey) const;

    QMap<QString, Node> nodes;
    QStringList log; // "add KEY", "remove KEY", "text KEY"
};
