#pragma once

#include "commands/AnswerStore.h"

#include <optional>

// A scripted dialog's answer handed to the command's store once, as a user
// who cancels when it is refused: the answer when stored, else none.
template <typename Answer>
std::optional<Answer> storedOnce(const std::optional<Answer> &answer,
                                 const AnswerStore<Answer> &store)
{
    if (!answer || store(*answer) != AnswerStored::Yes)
        return std::nullopt;
    return answer;
}
