#pragma once

#include "common/ProgressSink.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress panel of the device windows: a phase text over a bar, shown
// while a long command runs. It lets the window repaint but takes no input.
class ProgressPanel final : public QWidget, public ProgressSink
{
    Q_OBJECT

public:
    ProgressPanel(const QString &barName, QWidget *parent = nullptr);

    void begin(const QString &caption, int maximum) override;
    void setValue(int value) override;
    void end() override;

private:
    QLabel *m_title = nullptr;
    QProgressBar *m_bar = nullptr;
};
