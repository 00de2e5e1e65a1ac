#pragma once

#include <QColor>
#include <QRect>
#include <QString>

struct TableText;

// The part of a print document the page events draw with: font and table
// settings, adding a table in the table notation, and filled rectangles, all in
// twips. The print document implements it; tests record the calls.
class PrintSurface
{
public:
    // Table borders: rules above and below the table, or around every cell.
    enum class Borders
    {
        None = 0,
        AboveBelow = 3,
        AllCells = 7
    };

    struct Settings
    {
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        Borders borders = Borders::None;
        int lineSpacing = 100; // percent
        bool operator==(const Settings &) const = default;
    };

    virtual ~PrintSurface() = default;

    virtual Settings settings() const = 0;
    virtual void setSettings(const Settings &settings) = 0;
    virtual void addTable(const QString &table) = 0;
    // A table whose cells are given as they are to print.
    virtual void addTable(const TableText &table) = 0;
    virtual void fillRect(const QRect &twips, const QColor &colour) = 0;
    // The left margin and the current vertical position, in twips.
    virtual int leftMargin() const = 0;
    virtual int currentY() const = 0;
};
