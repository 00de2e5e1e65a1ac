/*
 * Shows a LineGraph on screen and renders the same graph to an image, both through
 * LineGraphPainter. graph() hands out a plain reference, so a change to the graph shows only at
 * the next repaint, which drawGraph() requests.
 */
#include "platform/ui/LineGraphWidget.h"

#include "platform/LineGraphPainter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

LineGraphWidget::LineGraphWidget(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineGraphWidget::drawGraph()
{
    update();
}

QImage LineGraphWidget::picture() const
{
    return LineGraphPainter::picture(m_graph, size());
}

void LineGraphWidget::copyToClipboard() const
{
    QGuiApplication::clipboard()->setImage(picture());
}

void LineGraphWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    LineGraphPainter::paint(painter, m_graph, QRectF(rect()));
}

void LineGraphWidget::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT mousePressed(event->button(), event->position().toPoint());
    QWidget::mousePressEvent(event);
}
