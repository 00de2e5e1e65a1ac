#pragma once

#include <QString>

#include <array>
#include <map>
#include <utility>
#include <vector>

// The stored contents of a grid-style section: its size, row heights and
// column widths, every cell's text, note and format, the merged blocks and
// the grid-wide settings. Row 0 is the heading row and column 0 the heading
// column. Cells, rows and columns that keep their defaults are not stored.

struct GridCell
{
    QString text;
    QString note; // kept with the cell, never drawn ("header" marks a heading row)
    QString fontName = QStringLiteral("Arial");
    float fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint16 alignment =
        0; // 4 * horizontal + vertical (1 left/top, 2 centre/middle, 3 right/bottom); 0 general
    qint64 textColour = 0;        // colour number
    qint64 fillColour = 16777215; // colour number
    bool wordWrap = false;
    bool contentsShown = true;
    // Line style of each edge: 0 left, 1 right, 2 top, 3 bottom, 4 inside
    // vertical, 5 inside horizontal, 6 rising and 7 falling diagonal; styles 0
    // none, 1 thin, 2 thick, 3 dashed.
    std::array<qint8, 8> borders{};

    bool operator==(const GridCell &) const = default;
};

struct GridMerge
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool operator==(const GridMerge &) const = default;
};

struct GridContents
{
    // The largest grid the editor makes and the reader accepts, heading row
    // and column included: row numbers are 16-bit, and the column headings
    // run from A to ZZ (column 702).
    static constexpr int MaxRows = 32767;
    static constexpr int MaxColumns = 703;
    static constexpr int MaxPixels = 32767; // of a row height or column width

    int rows = 20;                                 // heading row included
    int columns = 11;                              // heading column included
    int defaultRowHeight = 20;                     // pixels
    int defaultColumnWidth = 64;                   // pixels
    std::map<int, int> rowHeights;                 // row -> pixels, where not the default
    std::map<int, int> columnWidths;               // column -> pixels, where not the default
    std::map<std::pair<int, int>, GridCell> cells; // (row, column) -> cell, where not blank
    std::vector<GridMerge> merges;
    bool showGridLines = true;
    qint64 gridLineColour = 12632256;      // light grey
    qint64 selectionBackColour = 13395456; // colour numbers
    qint64 selectionForeColour = 16777215;
    bool extendLastColumn = false;
    bool showRowHeadings = true;

    int rowHeight(int row) const;
    int columnWidth(int column) const;
    // The cell, or a blank one.
    GridCell cell(int row, int column) const;
    // Stores the cell; a blank cell is dropped.
    void setCell(int row, int column, const GridCell &cell);

    bool operator==(const GridContents &) const = default;
};

struct GridContentsReading
{
    bool ok = false;
    GridContents contents; // the default grid when not ok
    QString error;
    // When not ok: the grid as far as it was read before the fault, for a
    // reader that shows what it can.
    GridContents readable;
};

// The text form: "<grid ...>" with key=value settings, then one element per
// stored row height, column width, cell and merge, then "</grid>". A cell's
// text, note and font name stand as element contents with "<", ">" and "&"
// escaped and nothing else, so tags in cell texts can be found and replaced
// in the stored text as a whole.
QString WriteGridContents(const GridContents &contents);

// An empty text is the default grid with blank cells. A damaged text (an
// unknown element or setting, a number out of range, a cell or merge outside
// the grid, a newer version) and a grid larger than MaxRows by MaxColumns are
// refused with a message.
GridContentsReading ReadGridContents(const QString &text);
