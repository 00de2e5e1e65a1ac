#pragma once

#include <QStringList>

// Makes the objects of the selected node and of the nodes above it the
// current objects of Global(), from Global().CurrentNodeType and CurrentNodeID
// and the keys of the node (first) and its ancestors (then its parent, and so
// on up). A key the model does not hold raises the collection's error, with
// every current object empty.
//
// Returns true when the selection moved into another sport than the one the
// athlete filter lists, which must then be refilled; the report-template
// thumbnails are then marked to be drawn anew.
bool ProcessSelectedNodeType(const QStringList &keyChain);
