#pragma once

// Drives modal dialogs in window tests: acts on the dialog once it is shown,
// types into its text boxes and clicks its buttons by object name. Header-only,
// since the support library itself links no widgets.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace DialogDriver {

// Runs `act` on the next modal dialog of the type once the event loop shows it.
template <typename Dialog> void whenShown(const std::function<void(Dialog &)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
    });
}

inline void type(QWidget &w, const char *box, const QString &text)
{
    auto *edit = w.findChild<QLineEdit *>(QLatin1String(box));
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void click(QWidget &w, const char *button)
{
    auto *b = w.findChild<QPushButton *>(QLatin1String(button));
    QVERIFY(b);
    b->click();
}

} // namespace DialogDriver
