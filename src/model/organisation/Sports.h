#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/organisation/SportClass.h"

// The sports of one training program.
class Sports : public KeyedCollection<SportClass>
{
public:
    explicit Sports(ProgramClass &program);

    // With ID 0 inserts a new row, every season range today's date and the
    // flags as given; with a stored ID files the sport without writing. The
    // sport's dates start as today's either way (the loader then sets the
    // stored ones). Adds the sport's node under the program's node, the
    // Templates node with the Log Groups, Ranking Groups and Report Templates
    // nodes when addSubNodesToTree, and always the Teams node.
    SportClass &Add(const QString &description, int id, const SportFlags &flags = {},
                    bool addSubNodesToTree = true);

private:
    ProgramClass &m_program;
};
