#pragma once

#include <QHash>
#include <QString>

// A digest of everything a load builds: every program's objects with their
// stored fields, in the order the model holds them, and the tree's nodes. A
// change to the load must leave it as it was on the same file.
QString LoadDigest(const QHash<QString, QStringList> &treeNodes);
