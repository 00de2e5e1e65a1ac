#pragma once

#include <QList>
#include <QString>

class PrintDocument;
class ProgressSink;
class QPagedPaintDevice;
class QPrinter;

// Prints the pages of a print document on a printer or into a PDF file. Each
// returns the message to show the user when nothing was printed, else "".
namespace PrintDocumentOutput {

// The message for a document without pages.
QString nothingToPrintMessage();

// Replays the pages first to last (1-based, 0 for the last page) on the device
// (a QPrinter or QPdfWriter), each with its own paper and orientation, from
// the paper's corner.
QString print(const PrintDocument &document, QPagedPaintDevice &device, int first = 1,
              int last = 0);

// Replays the pages of those numbers (1-based), in that order, on the device.
// With a progress sink, the pages replayed are counted under the caption of
// the caller's step.
QString printPages(const PrintDocument &document, QPagedPaintDevice &device,
                   const QList<int> &pages, ProgressSink *progress = nullptr);

// The page numbers a print dialog's choices ask for, in printing order: all
// pages, the range (within the document) or the page shown, last page first
// when asked so, and repeated for the copies when the printer cannot make
// them itself (collated: the whole run again; else each page again).
QList<int> pagesToPrint(const PrintDocument &document, const QPrinter &printer);

// Prints what the printer's settings ask for. A printer that prints to a PDF
// file writes it as writePdf does.
QString print(const PrintDocument &document, QPrinter &printer, ProgressSink *progress = nullptr);

// Writes the pages as a PDF of 1440 dots per inch, owner-only, replacing the
// file only once it is complete.
QString writePdf(const PrintDocument &document, const QString &path);
// Writes the pages of those numbers, in that order, as writePdf does.
QString writePdf(const PrintDocument &document, const QString &path, const QList<int> &pages,
                 ProgressSink *progress = nullptr);

} // namespace PrintDocumentOutput
