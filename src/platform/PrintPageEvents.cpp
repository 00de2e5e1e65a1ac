#include "platform/PrintPageEvents.h"

#include "platform/PrintSurface.h"
#include "platform/TableText.h"

#include <cmath>

namespace PrintPageEvents {

namespace {

// Twips rounded to a whole number, halves to the even neighbour.
int twips(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

bool printsHeading(int nodeType)
{
    switch (nodeType) {
    case 1:  // root
    case 2:  // training program
    case 3:  // sport
    case 5:  // Teams folder
    case 7:  // team
    case 8:  // athlete
    case 11: // log group
    case 15: // Log Groups folder
    case 17: // Ranking Groups folder
    case 18: // ranking group
    case 23: // a team's report
    case 24: // a team's log
    case 25: // a team's ranking
    case 26: // a team's Reports folder
    case 27: // a team's Logs folder
    case 28: // a team's Rankings folder
    case 39: // Templates folder
    case 40: // Athletes folder
        return true;
    default:
        return false;
    }
}

namespace {

// Prints the title and subtitle; returns the settings the heading rows use.
PrintSurface::Settings printTitles(PrintSurface &surface, const PrintHeading &heading,
                                   const PrintSurface::Settings &own)
{
    PrintSurface::Settings s = own;
    s.fontName = QStringLiteral("Times New Roman");
    s.fontSize = 14;
    s.bold = true;
    s.borders = PrintSurface::Borders::AboveBelow;
    surface.setSettings(s);
    surface.addTable(heading.PrintSubtitleTable);

    s.fontSize = 12;
    s.lineSpacing = 115;
    surface.setSettings(s);
    surface.addTable(heading.PrintTitleTable);
    return s;
}

} // namespace

void pageStarted(PrintSurface &surface, const PrintHeading &heading, int nodeType)
{
    const PrintSurface::Settings own = surface.settings();
    if (printsHeading(nodeType)) {
        PrintSurface::Settings s = printTitles(surface, heading, own);
        s.borders = PrintSurface::Borders::AllCells;
        s.fontSize = own.fontSize;
        s.lineSpacing = own.lineSpacing;
        surface.setSettings(s);
        for (const TableText &row : heading.HeadingRows)
            surface.addTable(row);
    }
    surface.setSettings(own);
}

void titleBlock(PrintSurface &surface, const PrintHeading &heading)
{
    const PrintSurface::Settings own = surface.settings();
    printTitles(surface, heading, own);
    surface.setSettings(own);
}

std::optional<QRect> swatch(int nodeType, const GridCell &cell, int left, int top)
{
    int first = 0;
    if (nodeType == 11)
        first = 3;
    else if (nodeType == 15)
        first = 4;
    else
        return std::nullopt;
    if (cell.eventColumn < first || cell.eventColumn > first + 2 || cell.mergedRow)
        return std::nullopt;
    const int x = left + twips(0.5 * cell.width);
    const int y = top + twips(0.175 * cell.height);
    return QRect(x, y, twips(0.4 * cell.width), twips(0.65 * cell.height));
}

void cellAdded(PrintSurface &surface, const PrintHeading &heading, int nodeType,
               const GridCell &cell)
{
    if (!heading.CellSwatches)
        return;
    if (const auto rect = swatch(nodeType, cell, surface.leftMargin(), surface.currentY()))
        surface.fillRect(*rect, cell.backColour);
}

} // namespace PrintPageEvents
