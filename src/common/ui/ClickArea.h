#pragma once

#include <QWidget>

// An area of a window that shows nothing and takes no focus, but reports a
// click of the left mouse button.
class ClickArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClickArea(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
