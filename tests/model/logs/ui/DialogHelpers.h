#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Small drivers for the log side's dialog tests.
namespace DialogHelpers {

inline QPushButton *button(const QWidget &dialog, const char *name)
{
    auto *found = dialog.findChild<QPushButton *>(QLatin1String(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

// Clicks the row as the user would, on the row's text.
inline void clickRow(QAbstractItemView *view, const QModelIndex &index)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Acts on the modal dialog that the next exec() brings up.
template <typename Dialog> void whenModal(std::function<void(Dialog &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no modal dialog of the expected kind");
        act(*dialog);
    });
}

} // namespace DialogHelpers
