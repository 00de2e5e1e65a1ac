/*
 * Puts a yes/no question to the user at most once per object and remembers the reply. The
 * constructor only stores the wording; the box opens on the first create() call, so an object
 * whose create() is never called never shows it.
 */
#include "assistant/MissingTemplatesQuestion.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"

MissingTemplatesQuestion::MissingTemplatesQuestion(QString title, QString kind, QString reportName)
    : m_title(std::move(title)), m_kind(std::move(kind)), m_reportName(std::move(reportName))
{}

bool MissingTemplatesQuestion::create()
{
    // An empty optional means not asked yet. A stored No counts as an answer too, so a refusal is
    // not asked again.
    if (!m_answer) {
        const QString lineBreak = QStringLiteral("\r\n");
        m_answer =
            Global().prompter().question(
                m_title,
                QStringLiteral("One or more ") + m_kind + QStringLiteral(" needed by report ") +
                    m_reportName + QStringLiteral(" do not exist.") + lineBreak + lineBreak +
                    QStringLiteral("Do you want the missing ") + m_kind +
                    QStringLiteral(" to be created for you?"),
                Prompter::Buttons::YesNo, Prompter::Icon::Information,
                Prompter::Yes) == Prompter::Yes;
    }
    return *m_answer;
}
