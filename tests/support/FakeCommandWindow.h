#pragma once

#include "commands/CommandWindow.h"
#include "support/FakeTreeSink.h"

#include <QStringList>

// The main window as a command sees it: the tree is a FakeTreeSink (installed
// as the program's tree) and every node shown afresh is recorded.
class FakeCommandWindow final : public CommandWindow
{
public:
    const NavigationTree &navigationTree() const override { return tree; }
    void selectNode(const QString &key) override { selected.append(key); }

    FakeTreeSink tree;
    QStringList selected;
};
