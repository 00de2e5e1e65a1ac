#pragma once

#include "commands/CommandWindow.h"
#include "common/GlobalState.h"
#include "support/FakeTreeSink.h"

#include <QStringList>

// The main window as a tree command sees it, over a test's tree: every node
// shown afresh is recorded and becomes the current node.
struct RecordingWindow final : CommandWindow
{
    explicit RecordingWindow(const FakeTreeSink &tree) : tree(tree) {}
    const NavigationTree &navigationTree() const override { return tree; }
    void selectNode(const QString &key) override
    {
        selected.append(key);
        Global().CurrentNodeKey = key;
    }

    const FakeTreeSink &tree;
    QStringList selected;
};
