/*
 * Translates the Prompter's questions and messages into Qt message boxes and the pressed button
 * back into a Prompter answer. question() maps the icon and the button set, runs the box modally
 * and searches the offered buttons for the result. The three message methods share its title and
 * parent rules but return nothing.
 */
#include "mainwindow/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString titleOrProduct(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Vantrel") : title;
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::None:
        // None leaves the switch for NoIcon below. Without a default case, compilers can warn when
        // a new icon is not handled.
        break;
    }
    return QMessageBox::NoIcon;
}

// The order matters: question() answers with the last entry when the result matches no button and
// Cancel is not offered, so YesNo gives No and AbortRetryIgnore gives Ignore. The list must not be
// empty.
QList<Prompter::Button> buttonsOf(Prompter::Buttons buttons)
{
    using B = Prompter::Buttons;
    switch (buttons) {
    case B::Ok:
        return {Prompter::Ok};
    case B::OkCancel:
        return {Prompter::Ok, Prompter::Cancel};
    case B::AbortRetryIgnore:
        return {Prompter::Abort, Prompter::Retry, Prompter::Ignore};
    case B::YesNoCancel:
        return {Prompter::Yes, Prompter::No, Prompter::Cancel};
    case B::YesNo:
        return {Prompter::Yes, Prompter::No};
    case B::RetryCancel:
        return {Prompter::Retry, Prompter::Cancel};
    }
    return {Prompter::Ok};
}

QMessageBox::StandardButton standardButton(Prompter::Button button)
{
    switch (button) {
    case Prompter::Ok:
        return QMessageBox::Ok;
    case Prompter::Cancel:
        return QMessageBox::Cancel;
    case Prompter::Abort:
        return QMessageBox::Abort;
    case Prompter::Retry:
        return QMessageBox::Retry;
    case Prompter::Ignore:
        return QMessageBox::Ignore;
    case Prompter::Yes:
        return QMessageBox::Yes;
    case Prompter::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

// Looked up for each box, since the active modal dialog changes while the program runs.
QWidget *MessageBoxPrompter::parentOfBox() const
{
    // A box stands over the dialog the user is working in, where one shows.
    if (QWidget *dialog = QApplication::activeModalWidget())
        return dialog;
    return m_owner;
}

Prompter::Button MessageBoxPrompter::question(const QString &title, const QString &text,
                                              Buttons buttons, Icon icon, Button defaultButton)
{
    QMessageBox box(boxIcon(icon), titleOrProduct(title), text, QMessageBox::NoButton,
                    parentOfBox());
    const QList<Button> offered = buttonsOf(buttons);
    QMessageBox::StandardButtons standard;
    for (Button b : offered)
        standard |= standardButton(b);
    box.setStandardButtons(standard);
    // Set after the standard buttons, because Qt can only make a button the default once the box
    // holds it. A default that is not among the offered buttons is ignored, leaving the choice to
    // Qt.
    if (offered.contains(defaultButton))
        box.setDefaultButton(standardButton(defaultButton));
    const int chosen = box.exec();
    // For standard buttons exec() returns the StandardButton value, so the offered buttons are
    // mapped again to find the one pressed.
    for (Button b : offered) {
        if (chosen == standardButton(b))
            return b;
    }
    // The close box answers like Esc: Cancel where offered, else the last button.
    return offered.contains(Cancel) ? Cancel : offered.last();
}

void MessageBoxPrompter::information(const QString &title, const QString &text)
{
    QMessageBox::information(parentOfBox(), titleOrProduct(title), text);
}

void MessageBoxPrompter::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(parentOfBox(), titleOrProduct(title), text);
}

void MessageBoxPrompter::error(const QString &title, const QString &text)
{
    QMessageBox::critical(parentOfBox(), titleOrProduct(title), text);
}
