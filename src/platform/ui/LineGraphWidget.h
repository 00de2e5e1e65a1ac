#pragma once

#include "common/LineGraph.h"

#include <QImage>
#include <QWidget>

// A line graph on screen: callers fill graph() and call drawGraph(). Hands out
// its drawing as a picture for the clipboard and for printing.
class LineGraphWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit LineGraphWidget(QWidget *parent = nullptr);

    LineGraph &graph() { return m_graph; }
    const LineGraph &graph() const { return m_graph; }
    void drawGraph();
    // What the graph stands for, set by its owner (an athlete's ID, a name).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    QImage picture() const;
    void copyToClipboard() const;

Q_SIGNALS:
    void mousePressed(Qt::MouseButton button, const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    LineGraph m_graph;
    QString m_tag;
};
