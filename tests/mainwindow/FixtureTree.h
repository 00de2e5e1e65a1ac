#pragma once

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/organisation/Programs.h"
#include "support/FakeTreeSink.h"

// The fixture's organisation in the window's tree, under the root node.
inline void fillTree(const FakeTreeSink &model)
{
    NavigationTreeSink &tree = Global().tree();
    tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"), QStringLiteral("1"));
    for (const QString &key : model.order) {
        const FakeTreeSink::Node &node = model.nodes.value(key);
        tree.addNode(key, node.parentKey, node.text, node.image);
    }
}
