#pragma once

#include "commands/AnswerStore.h"
#include "commands/ui/StoringDialog.h"

#include <optional>
#include <utility>

// Shows the dialog modally and hands its answer (`answerOf`, read once the
// dialog's OK accepted it) to `store` from within OK. While the answer is to
// be tried again, the same dialog stays on screen with everything as the user
// left it. The answer stored; none after Cancel or when it was not stored.
template <typename Answer, typename AnswerOf>
std::optional<Answer> ShowUntilStored(StoringDialog &dialog, AnswerOf answerOf,
                                      const AnswerStore<Answer> &store)
{
    std::optional<Answer> stored;
    dialog.setStore([&] {
        Answer answer = answerOf();
        const AnswerStored outcome = store(answer);
        if (outcome == AnswerStored::Yes)
            stored = std::move(answer);
        return outcome;
    });
    dialog.exec();
    dialog.setStore({});
    return stored;
}
