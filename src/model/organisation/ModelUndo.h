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

namespace detail {
// Covered guards alive on this thread.
inline thread_local int covers = 0;
} // namespace detail

// While one lives, changes register no steps of their own: its owner has
// registered, before making them, one step that takes them all back. Saves a
// step per member when many members are added at once (an athlete's books
// and sheets); the changes it covers must not reach the tree.
class Covered
{
public:
    Covered() { ++detail::covers; }
    ~Covered() { --detail::covers; }
    Covered(const Covered &) = delete;
    Covered &operator=(const Covered &) = delete;
};

// Registers the step that takes back a change just made; without an open
// transaction the change is final and the step is dropped unused, as it is
// under a Covered guard.
template <typename Step> void onRollback(Step &&step)
{
    if (detail::covers == 0 && pending())
        Global().CurrentDatabase->onRollback(std::forward<Step>(step));
}

// The fields get back the values they hold now, should the change about to be
// made to them roll back.
template <typename... Fields> void keep(Fields &...fields)
{
    if (detail::covers == 0 && pending())
        Global().CurrentDatabase->onRollback(
            [&fields..., saved = std::tuple(fields...)] { std::tie(fields...) = saved; });
}

} // namespace ModelUndo
