#pragma once

#include "commands/AnswerStore.h"

#include <QDialog>

#include <optional>

// Shows the dialog modally and hands its answer (`answerOf`, read once OK
// closed it; Cancel and the close box reject it) to `store`. While the answer
// is to be tried again, the same dialog shows again with everything as the
// user left it. The answer stored; none after Cancel or when it was not stored.
template <typename Answer, typename AnswerOf>
std::optional<Answer> ShowUntilStored(QDialog &dialog, AnswerOf answerOf,
                                      const AnswerStore<Answer> &store)
{
    while (dialog.exec() == QDialog::Accepted) {
        const Answer answer = answerOf();
        switch (store(answer)) {
        case AnswerStored::Yes:
            return answer;
        case AnswerStored::No:
            return std::nullopt;
        case AnswerStored::TryAgain:
            break;
        }
    }
    return std::nullopt;
}
