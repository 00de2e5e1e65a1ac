#pragma once

#include <QString>

// The navigation tree as the model sees it: nodes named by key. The ui layer
// implements it over the tree widget; tests record the calls.
class NavigationTreeSink
{
public:
    virtual ~NavigationTreeSink() = default;

    virtual void addNode(const QString &key, const QString &parentKey, const QString &text,
                         const QString &image) = 0;
    virtual void removeNode(const QString &key) = 0;
    virtual void setText(const QString &key, const QString &text) = 0;
    virtual bool findNode(const QString &key) const = 0;
};
