/*
 * Shows the progress of a command that blocks the event loop, by handling pending events itself at
 * each step.
 */
#include "handheld/ui/ProgressPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressPanel::ProgressPanel(const QString &barName, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlProgressBar"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblProgressTitle"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(barName);
    m_bar->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_bar);
    hide();
}

void ProgressPanel::begin(const QString &caption, int maximum)
{
    m_title->setText(caption);
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty job gets a maximum
    // of 1.
    m_bar->setRange(0, std::max(maximum, 1));
    m_bar->setValue(0);
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressPanel::setValue(int value)
{
    // QProgressBar ignores a value above its maximum; capped, 12 of 10 shows as full.
    m_bar->setValue(std::min(value, m_bar->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressPanel::end()
{
    hide();
    m_title->clear();
}
