#pragma once

#include "common/Prompter.h"

class QWidget;

// Asks the core's questions and shows its messages with message boxes over
// the dialog showing, else over the main window. A box without a title
// carries the product name.
class MessageBoxPrompter final : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *owner = nullptr) : m_owner(owner) {}

    Button question(const QString &title, const QString &text, Buttons buttons, Icon icon,
                    Button defaultButton) override;
    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;

private:
    QWidget *parentOfBox() const;

    QWidget *m_owner;
};
