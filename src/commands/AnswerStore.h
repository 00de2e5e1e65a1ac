#pragma once

#include <functional>

// What became of the answer a dialog gave its command.
enum class AnswerStored
{
    Yes,      // stored: the dialog closes with it
    TryAgain, // another program held the file: the dialog shows again as the user left it
    No        // refused or failed, and said so: the dialog closes with nothing
};

// The command's storing of a dialog's answer, handed to the dialog's host so
// that a refused answer can be tried again without being typed anew.
template <typename Answer> using AnswerStore = std::function<AnswerStored(const Answer &)>;
