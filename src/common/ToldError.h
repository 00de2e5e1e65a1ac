#pragma once

#include "common/NumberedError.h"

#include <exception>

// One of the program's own refusals (a row another computer deleted, a file
// another program replaced), told in the user's words: a box shows them
// alone, without the error's source and number, and a dialog keeps what was
// typed. Its number and description stay the error's own.
class ToldError : public NumberedError
{
public:
    ToldError(int number, QString source, QString description, QString words);

    const QString &words() const noexcept { return m_words; }

private:
    QString m_words;
};

// The words of an error told so; empty for any other error.
QString ToldWords(const std::exception &error);
// What a box shows of an error: its words where it is told so, else its
// description.
QString ShownText(const NumberedError &error);
