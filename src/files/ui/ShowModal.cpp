#include "files/ui/ShowModal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends the wait when the watched window is hidden.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

} // namespace

void ShowModal(QWidget &form, QWidget &owner)
{
    QPointer<QWidget> shown(&form);
    if (form.parentWidget() != &owner)
        form.setParent(&owner, form.windowFlags() | Qt::Window);
    form.setWindowModality(Qt::WindowModal);

    QEventLoop loop;
    HideWatcher watcher(loop);
    form.installEventFilter(&watcher);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form.show();
    // A window that hid itself while it was being shown leaves nothing to wait for.
    if (shown && shown->isVisible())
        loop.exec();
    if (shown)
        shown->removeEventFilter(&watcher);
    owner.activateWindow();
    owner.raise();
}
