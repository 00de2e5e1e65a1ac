#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/UndoOnFailure.h"

#include <QString>

// What a copy has added to the model so far. A copy runs in one transaction;
// should it fail, the rollback takes its rows back and the members it filed
// are taken out of their collections again (newest first, with their tree
// nodes), so the model and the tree stay as they were.
class AddedMembers
{
public:
    // Records a member just filed in the collection under the key.
    template <typename Collection> void added(Collection &collection, const QString &key)
    {
        m_undo.add(
            [&collection, key] { collection.RemoveFromCollection(key)->detach(Global().tree()); });
    }

    // Runs body(added) in one transaction: all of it sticks, or on an error
    // nothing does, neither rows nor members.
    template <typename Body> static decltype(auto) inOneTransaction(Body &&body)
    {
        Transaction transaction(EntityRow::database());
        AddedMembers added;
        decltype(auto) result = body(added);
        transaction.commit();
        added.m_undo.dismiss();
        return result;
    }

private:
    AddedMembers() = default;

    UndoOnFailure m_undo;
};
