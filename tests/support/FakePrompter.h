#pragma once

#include "common/Prompter.h"

#include <QList>
#include <QString>

#include <functional>

// Records every box and answers questions from a script. A box the test did not
// expect (a question with no scripted answer) fails the test.
class FakePrompter final : public Prompter
{
public:
    struct Shown
    {
        QString kind; // "question", "information", "warning", "error"
        QString title;
        QString text;
    };

    FakePrompter();  // installs itself as the program's prompter
    ~FakePrompter(); // and restores the default

    void scriptAnswer(Button answer) { m_answers.append(answer); }
    const QList<Shown> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    bool allowMessages = true; // false: any information/warning/error box fails the test
    // Runs while each box is up, as a user would look at the screen behind it.
    std::function<void(const Shown &)> whileShown;

    Button question(const QString &title, const QString &text, Buttons buttons, Icon icon,
                    Button defaultButton) override;
    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;

private:
    void message(const QString &kind, const QString &title, const QString &text);

    QList<Button> m_answers;
    QList<Shown> m_shown;
};
