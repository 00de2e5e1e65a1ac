#pragma once

#include <QScrollArea>

// A single row of controls that asks its layout for no width of its own: in
// a pane too narrow for the whole row, every control keeps its full size and
// the row scrolls sideways, its scroll bar added below it; otherwise no bar
// shows. The area grows and shrinks in height with the bar.
class RowScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    // Takes the row widget, whose layout sets the row's widths.
    explicit RowScrollArea(QWidget *row, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the scroll bar only when the row needs more than the area's
    // width, and fits the area's height to the row and the bar.
    void fit();
};
