/*
 * Carries the user's words beside a numbered error; ShownText finds them by the error's run-time
 * type and falls back to the description when there are none.
 */
#include "common/ToldError.h"

ToldError::ToldError(int number, QString source, QString description, QString words)
    : NumberedError(number, std::move(source), std::move(description)), m_words(std::move(words))
{}

QString ToldWords(const std::exception &error)
{
    const auto *told = dynamic_cast<const ToldError *>(&error);
    return told ? told->words() : QString();
}

QString ShownText(const NumberedError &error)
{
    const QString words = ToldWords(error);
    return words.isEmpty() ? error.description() : words;
}
