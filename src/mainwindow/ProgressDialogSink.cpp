#include "mainwindow/ProgressDialogSink.h"

#include <QCoreApplication>
#include <QProgressDialog>

ProgressDialogSink::ProgressDialogSink(QWidget &owner) : m_owner(owner) {}

ProgressDialogSink::~ProgressDialogSink()
{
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
    }
    show(m_steps.constLast());
}

void ProgressDialogSink::setValue(int value)
{
    if (m_dialog && value != m_dialog->value())
        m_dialog->setValue(value);
}

void ProgressDialogSink::end()
{
    if (!m_steps.isEmpty())
        m_steps.removeLast();
    if (!m_steps.isEmpty()) {
        show(m_steps.constLast());
        return;
    }
    delete m_dialog;
    m_dialog = nullptr;
}

void ProgressDialogSink::show(const Step &step)
{
    m_dialog->setLabelText(step.caption);
    m_dialog->setRange(0, step.maximum);
    m_dialog->setValue(0);
    m_dialog->show();
    // Paint it now: the work that follows may not return to the event loop
    // until it is done. Input waits, so no second command can start.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
