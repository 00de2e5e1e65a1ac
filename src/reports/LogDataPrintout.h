#pragma once

#include <QDate>
#include <QString>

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

// Starts the document, prints the grid and ends it.
void build(const ViewGrid &grid, const Headings &headings, PrintDocument &document);

} // namespace LogDataPrintout
