#pragma once

#include <QString>

class NavigationTree;

// What a tree command needs of the main window besides the prompter, tree sink
// and progress sink of Global(): the tree's structure, to choose the node to
// show after a delete, and a way to show a node's view afresh. The window
// implements it over its tree; tests over a recording fake.
class CommandWindow
{
public:
    virtual ~CommandWindow() = default;

    virtual const NavigationTree &navigationTree() const = 0;
    // Makes the node current and shows its view afresh; nothing for a key
    // not in the tree.
    virtual void selectNode(const QString &key) = 0;
};
