/*
 * Adds programs to the open file's collection, either as a new row or from a stored one, and hangs
 * a node for each under the root. The program's key serves as its node key too.
 */
#include "model/organisation/Programs.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/Sports.h"

Programs::Programs() : KeyedCollection<ProgramClass>(QStringLiteral("Programs")) {}

ProgramClass &Programs::Add(const QString &description, qint16 programType, int id, bool expanded)
{
    if (id == 0) {
        id = EntityRow::insert(QStringLiteral("Programs"),
                               {{QStringLiteral("ProgramDescription"), description},
                                {QStringLiteral("ProgramType"), programType},
                                {QStringLiteral("ProgramExpanded"), expanded}},
                               name(), description);
    } else {
        // Throws out a duplicate before anything is built or shown in the tree.
        checkKeyFree(MakeNodeKey(ProgramClass::Prefix, id));
    }
    auto program = std::make_unique<ProgramClass>();
    program->ID = id;
    program->Key = MakeNodeKey(ProgramClass::Prefix, id);
    program->Description = description;
    program->ProgramType = programType;
    program->Expanded = expanded;
    // The collection takes ownership here and the local pointer is empty afterwards, so the rest
    // works through the returned reference.
    ProgramClass &added = AddToCollection(std::move(program));
    ModelTree().addNode(added.Key, RootNodeKey, description, QStringLiteral("2"));
    added.Node = added.Key;
    return added;
}
