#pragma once

class Database;
class NavigationTreeSink;

// One child collection of an entity, as the entity's removal sees it. Removing
// an entity runs in two phases inside one transaction: every level deletes its
// children's rows and then its own (deleteRows); then the members are taken out
// of memory and their nodes out of the tree (detachAll). Both follow the
// transaction (see ModelUndo): should it, or one enclosing it, roll back, the
// rows, the members and the nodes all come back.
//
// Every keyed collection is one. An entity lists its child collections in the
// order they must go (SportClass::cascade, AthleteClass::cascade); a new kind of
// child is plugged in by adding its collection to that list.
class CascadeChildren
{
public:
    virtual ~CascadeChildren() = default;

    // Deletes the rows of every member and of everything below it.
    virtual void deleteRows(Database &db) const = 0;
    // Drops every member, removing its tree nodes, children first.
    virtual void detachAll(NavigationTreeSink &tree) = 0;
};
