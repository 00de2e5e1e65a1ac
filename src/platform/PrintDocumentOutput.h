#pragma once

#include <QString>

class PrintDocument;
class QPagedPaintDevice;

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

// Writes the pages as a PDF of 1440 dots per inch, owner-only, replacing the
// file only once it is complete.
QString writePdf(const PrintDocument &document, const QString &path);

} // namespace PrintDocumentOutput
