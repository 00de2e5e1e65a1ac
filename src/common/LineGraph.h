#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What a line graph shows: dated points joined into one line per colour and
// legend text, texts written at data positions, and the graph's settings.
// Drawn by LineGraphPainter.
struct LineGraph
{
    struct Point
    {
        QDate x;
        double y = 0;
        qint64 colour = 0; // colour number
        QString legend;
        bool operator==(const Point &) const = default;
    };

    struct Text
    {
        QString text;
        QDate x;
        double y = 0;
        bool operator==(const Text &) const = default;
    };

    // One line: the points of one colour and legend, in the order added.
    struct Line
    {
        qint64 colour = 0;
        QString legend;
        QList<Point> points;
    };

    QString title;
    bool titleBold = true;
    double titleSize = 10; // points
    double textSize = 7;   // points, for the texts at points
    int pointSize = 3;     // radius of the point markers, pixels
    int lineWidth = 1;     // pixels
    bool showGrid = true;
    qint64 gridColour = 0xC0C0C0;
    bool showLegendBox = false;
    QDate xStart;    // the X axis; null: the points' first date
    QDate xEnd;      // null: the points' last date
    double yTop = 0; // the Y axis's top; 0: from the points

    QList<Point> points;
    QList<Text> texts;

    void clearData();
    void addPoint(const QDate &x, double y, qint64 colour, const QString &legend);
    void addText(const QString &text, const QDate &x, double y);
    QList<Line> lines() const;
};
