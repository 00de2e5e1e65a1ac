#pragma once

#include <QString>

// How the core asks the user a question or shows a message without knowing the
// window: the ui layer answers with message boxes, tests with scripted fakes.
class Prompter
{
public:
    // Answer codes keep the values callers store (Yes = 6, No = 7).
    enum Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
    enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    enum class Icon { None, Critical, Question, Warning, Information };

    virtual ~Prompter() = default;

    virtual Button question(const QString &title, const QString &text, Buttons buttons, Icon icon,
                            Button defaultButton) = 0;
    virtual void information(const QString &title, const QString &text) = 0;
    virtual void warning(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;
};
