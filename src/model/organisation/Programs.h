#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/organisation/ProgramClass.h"

// Every training program of the open file (the program-wide AllPrograms).
class Programs : public KeyedCollection<ProgramClass>
{
public:
    // Key of the tree's root node, under which every program's node hangs.
    static inline const QString RootNodeKey = QStringLiteral("RR1");

    Programs();

    // With ID 0 inserts a new row; with a stored ID files the program without
    // writing. Either way the program's node is added under the root node.
    ProgramClass &Add(const QString &description, qint16 programType, int id, bool expanded);
};
