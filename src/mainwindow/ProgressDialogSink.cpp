#include "mainwindow/ProgressDialogSink.h"

#include "common/AllocatorTuning.h"
#include "common/GlobalState.h"
#include "engine/CachedPages.h"
#include "engine/Database.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>

namespace {

// Keeps the keys and the window manager's close from the dialog: Escape or a
// close would take it away while the work goes on.
class NoClosing final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

ProgressDialogSink::ProgressDialogSink(QWidget &owner) : m_owner(owner) {}

ProgressDialogSink::~ProgressDialogSink()
{
    if (m_dialog)
        QApplication::restoreOverrideCursor();
    delete m_dialog;
}

void ProgressDialogSink::begin(const QString &caption, int maximum)
{
    m_steps.append({caption, qMax(maximum, 0)});
    if (!m_dialog) {
        m_dialog = new QProgressDialog(&m_owner,
                                       Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_dialog->setObjectName(QStringLiteral("frmProgressBar"));
        m_dialog->setWindowTitle(QStringLiteral("Vantrel"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setMinimumWidth(420);
        m_dialog->installEventFilter(new NoClosing(m_dialog));
        // The hourglass stays over the window and the dialog until the work ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    show(m_steps.constLast());
}

void ProgressDialogSink::setValue(int value)
{
    if (!m_dialog)
        return;
    // A new count repaints the dialog, and the pending window events run; a
    // count given again (work whose count stands still for a while) runs them
    // too, so that the window keeps painting. The dialog runs them itself only
    // once it has shown a count.
    if (value != m_dialog->value())
        m_dialog->setValue(value);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressDialogSink::end()
{
    if (!m_steps.isEmpty())
        m_steps.removeLast();
    if (!m_steps.isEmpty()) {
        show(m_steps.constLast());
        return;
    }
    if (!m_dialog)
        return;
    delete m_dialog;
    m_dialog = nullptr;
    QApplication::restoreOverrideCursor();
    // Once the command has returned to the event loop, and freed what it
    // held past its progress (a print's pages, an import's buffers), the
    // pages the work left in the file's cache and the heap's free memory go
    // back to the system, the heap's on a thread of its own (see
    // ReturnFreedMemory for when it keeps them).
    QTimer::singleShot(0, &m_owner, [this] {
        if (Global().CurrentDatabase)
            ReleaseCachedPages(*Global().CurrentDatabase);
        if (!m_returning)
            m_returning.emplace(1);
        m_returning->submit([] { ReturnFreedMemory(); });
    });
}

void ProgressDialogSink::show(const Step &step)
{
    QString caption = step.caption;
    for (qsizetype i = m_steps.size() - 1; caption.isEmpty() && i >= 0; --i)
        caption = m_steps.at(i).caption;
    m_dialog->setLabelText(caption);
    m_dialog->setRange(0, step.maximum);
    m_dialog->setValue(0);
    m_dialog->show();
    // Paint it now: the work that follows may not return to the event loop
    // until it is done. Input waits, so no second command can start.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
