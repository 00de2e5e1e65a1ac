#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class PrintDocument;
class ViewGrid;

// The printout of a team report's "Log Data Used On This Report" grid: a
// landscape table under the program, team and report headings, repeated with
// the column headings on every page, one table per athlete row so that pages
// break between rows.
namespace LogDataPrintout {

struct Headings
{
    QString program;
    QString teamAndSport;
    QString reportName;
    QDate date; // the day of printing
};

// A grid laid out for printing from its columns' print codes: per heading row
// its table format and its heading table, the font size at which the columns
// fit the width, and the merge flags of the leading visible columns whose
// values repeat down the grid (numbered from 0 here).
struct GridTableFormat
{
    QStringList formats;
    QStringList headers;
    double fontSize = 0;
    QList<bool> mergeFlags;
};

GridTableFormat BuildGridTableFormat(const ViewGrid &grid, int availableWidth, int headingRows,
                                     double startSize);

// The body rows as table texts, from grid row 2 on without the hidden rows: a
// cell of a merged column is left blank while it repeats the text last written
// in its column and nothing left of it in the row has been written.
QStringList bodyRows(const ViewGrid &grid, const GridTableFormat &format);

// Starts the document, prints the grid and ends it.
void build(const ViewGrid &grid, const Headings &headings, PrintDocument &document);

} // namespace LogDataPrintout
