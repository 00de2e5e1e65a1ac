#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"

#include <tuple>
#include <utility>

// How the model follows the open file's transactions. Every in-memory change
// made while a transaction is open registers, with the engine, the step that
// takes it back: should that transaction or one enclosing it roll back, the
// steps run newest first and the model is as it was before; once the outermost
// transaction commits they are dropped. Steps change the model directly and
// never through code that registers steps itself.
namespace ModelUndo {

// Whether a change made now could still be rolled back.
inline bool pending()
{
    const Database *db = Global().CurrentDatabase.get();
    return db && db->transactionDepth() > 0;
}

// Registers the step that takes back a change just made; without an open
// transaction the change is final and the step is dropped unused.
template <typename Step> void onRollback(Step &&step)
{
    if (pending())
        Global().CurrentDatabase->onRollback(std::forward<Step>(step));
}

// The fields get back the values they hold now, should the change about to be
// made to them roll back.
template <typename... Fields> void keep(Fields &...fields)
{
    if (pending())
        Global().CurrentDatabase->onRollback(
            [&fields..., saved = std::tuple(fields...)] { std::tie(fields...) = saved; });
}

} // namespace ModelUndo
