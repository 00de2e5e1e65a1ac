#pragma once

// Presses Return in each box and list of a window and notes what the key did
// beyond the box: a window that came up, or the window itself closing.
// Header-only, since the support library itself links no widgets.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace ReturnKeyPresses {

// What Return did in one input.
struct Press
{
    QString input;      // the input's object name, or its class
    QStringList opened; // the windows that came up (each closed again)
    bool closed = false;
    int result = -1; // the dialog's result when the key closed it
};

inline QString nameOf(const QObject &object)
{
    return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className())
                                         : object.objectName();
}

// The inputs of a window that take Return, as the user reaches them:
// visible, enabled line edits, combo boxes, spin and date boxes, text boxes
// and item views (lists, tables, trees). The line edit inside a combo or
// spin box counts as that box.
inline QList<QWidget *> inputsOf(QWidget &window)
{
    QList<QWidget *> inputs;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisible() || !w->isEnabled())
            continue;
        const QWidget *parent = w->parentWidget();
        const bool part =
            qobject_cast<QLineEdit *>(w) && (qobject_cast<const QComboBox *>(parent) ||
                                             qobject_cast<const QAbstractSpinBox *>(parent));
        if (!part && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                      qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w) ||
                      qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w)))
            inputs.append(w);
    }
    return inputs;
}

inline QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

// Presses Return in one input that has the focus. A window that comes up
// meanwhile is noted and closed, so that a modal one returns; when the key
// closes the window, it is shown again.
inline Press pressIn(QWidget &window, QWidget &input)
{
    Press press{nameOf(input), {}, false, -1};
    const QSet<QWidget *> before = shownWindows();
    const auto closeNewWindows = [&] {
        for (QWidget *w : shownWindows())
            if (!before.contains(w) && w != &window) {
                press.opened.append(w->windowTitle().isEmpty() ? nameOf(*w) : w->windowTitle());
                w->close();
            }
    };
    QTimer guard;
    guard.setInterval(0);
    QObject::connect(&guard, &QTimer::timeout, closeNewWindows);
    guard.start();
    input.setFocus();
    QTest::keyClick(&input, Qt::Key_Return);
    QCoreApplication::processEvents();
    guard.stop();
    closeNewWindows();
    if (!window.isVisible()) {
        press.closed = true;
        if (const auto *dialog = qobject_cast<QDialog *>(&window))
            press.result = dialog->result();
        window.show();
    }
    return press;
}

// Presses Return once in each input of the window (those found before the
// first press that are still shown when their turn comes). Returns the
// presses that opened a window or closed this one.
inline QList<Press> pressInEveryInput(QWidget &window)
{
    QList<Press> done;
    QList<QPointer<QWidget>> inputs;
    for (QWidget *w : inputsOf(window))
        inputs.append(w);
    for (const QPointer<QWidget> &input : inputs) {
        if (!input || !input->isVisible() || !input->isEnabled())
            continue;
        const Press press = pressIn(window, *input);
        if (press.closed || !press.opened.isEmpty())
            done.append(press);
    }
    return done;
}

// The presses as text, for a failure message.
inline QString describe(const QList<Press> &presses)
{
    QStringList lines;
    for (const Press &p : presses)
        lines.append(p.input + QStringLiteral(": ") +
                     (p.closed ? QStringLiteral("closed the window ") : QString()) +
                     p.opened.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

} // namespace ReturnKeyPresses
