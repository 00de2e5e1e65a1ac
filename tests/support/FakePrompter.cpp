/*
 * Puts a recording in place of the program's message boxes. Each box is recorded, then passed to
 * the whileShown hook, and only then answered or counted as a test failure. Questions use up the
 * scripted answers in order, while the three message kinds share one path.
 */
#include "support/FakePrompter.h"

#include "common/GlobalState.h"

#include <QTest>

FakePrompter::FakePrompter() { Global().setPrompter(this); }

FakePrompter::~FakePrompter() { Global().setPrompter(nullptr); }

Prompter::Button FakePrompter::question(const QString &title, const QString &text, Buttons,
                                        Icon, Button)
{
    m_shown.append({QStringLiteral("question"), title, text});
    // The hook runs before the answers are looked at, so it can still script the answer to this
    // very question.
    if (whileShown)
        whileShown(m_shown.last());
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected question: %1: %2").arg(title, text)),
                     __FILE__, __LINE__);
        // By default qFail records the failure and returns, so the caller still has to be given a
        // button.
        return Cancel;
    }
    return m_answers.takeFirst();
}

void FakePrompter::information(const QString &title, const QString &text)
{
    message(QStringLiteral("information"), title, text);
}

void FakePrompter::warning(const QString &title, const QString &text)
{
    message(QStringLiteral("warning"), title, text);
}

void FakePrompter::error(const QString &title, const QString &text)
{
    message(QStringLiteral("error"), title, text);
}

void FakePrompter::message(const QString &kind, const QString &title, const QString &text)
{
    m_shown.append({kind, title, text});
    if (whileShown)
        whileShown(m_shown.last());
    if (!allowMessages)
        QTest::qFail(qPrintable(QStringLiteral("Unexpected %1 box: %2: %3").arg(kind, title, text)),
                     __FILE__, __LINE__);
}
