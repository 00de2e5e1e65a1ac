/*
 * Replays the recorded pages of a print document on a printer or into a PDF file. Page ranges, a
 * print dialog's choices and whole documents are all reduced to a list of page numbers, which
 * printPages() draws in the order given. PDF files take a detour through memory before they reach
 * the disk. An empty string means success throughout, so callers test the result with isEmpty().
 */
#include "platform/PrintDocumentOutput.h"

#include "common/ProgressSink.h"

#include "platform/PageReplay.h"
#include "platform/PaperCodes.h"
#include "platform/PdfToUnicode.h"
#include "platform/PrintDocument.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace PrintDocumentOutput {

namespace {

QPageLayout layoutOf(const PrintPage &page)
{
    // The paper size goes in upright and the orientation turns it, so width and height must not be
    // swapped here.
    return QPageLayout(PaperCodes::pageSize(page.paperCode, page.paperWidth, page.paperHeight),
                       page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point, QMarginsF());
}

} // namespace

QString nothingToPrintMessage()
{
    return QCoreApplication::translate("PrintDocumentOutput",
                                       "The document has no pages, so nothing was printed.");
}

QString print(const PrintDocument &document, QPagedPaintDevice &device, int first, int last)
{
    const int count = document.pageCount();
    first = std::max(first, 1);
    // Of 5 pages, first 0 and last 9 give 1 to 5; first 4 and last 2 give an empty list and thus
    // the message.
    last = last <= 0 ? count : std::min(last, count);
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages.append(page);
    return printPages(document, device, pages);
}

QString printPages(const PrintDocument &document, QPagedPaintDevice &device,
                   const QList<int> &numbers, ProgressSink *progress)
{
    const QList<PrintPage> &all = document.pages();
    // These point into the document's own list, so its pages must not change until the replay
    // ends. Numbers outside the document are dropped, while repeated ones stay, as copies rely on
    // them.
    QList<const PrintPage *> pages;
    for (const int number : numbers)
        if (number >= 1 && number <= all.size())
            pages.append(&all.at(number - 1));
    if (pages.isEmpty())
        return nothingToPrintMessage();
    // Set before begin(), which opens the first page with this layout.
    device.setPageLayout(layoutOf(*pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        return QCoreApplication::translate("PrintDocumentOutput",
                                           "The printer could not be started.");
    std::optional<ProgressScope> replayed;
    if (progress)
        replayed.emplace(*progress, QString(), int(pages.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The first page is already open; a later page needs its layout set before newPage() to
        // take effect on it.
        if (i > 0) {
            device.setPageLayout(layoutOf(*pages.at(i)));
            device.newPage();
        }
        // scale() multiplies into the current transform, so the last page's must go first. At 600
        // dots per inch the factor is 600 / 1440, and 1440 twips become 600 dots.
        painter.resetTransform();
        // The layout's margins are 0, so the painter starts at the paper's corner.
        painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
        PageReplay::paint(painter, *pages.at(i));
        if (replayed)
            replayed->setValue(int(i + 1));
    }
    painter.end();
    return QString();
}

QList<int> pagesToPrint(const PrintDocument &document, const QPrinter &printer)
{
    const int count = document.pageCount();
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(printer.fromPage(), 1);
        last = std::min(printer.toPage() > 0 ? printer.toPage() : count, count);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // Without pages this is 0, which the loop's lower bound turns into an empty run.
        first = last = document.shownPage();
    }
    QList<int> run;
    for (int page = first; page >= 1 && page <= last; ++page)
        run.append(page);
    // Reversed before the copies are made: pages 1 to 3 twice give 3, 2, 1, 3, 2, 1 collated, else
    // 3, 3, 2, 2, 1, 1.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(run.begin(), run.end());
    // A printer that makes the copies itself gets each page once, or the copies would multiply.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    QList<int> pages;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            pages += run;
    } else {
        for (const int page : std::as_const(run))
            for (int copy = 0; copy < copies; ++copy)
                pages.append(page);
    }
    return pages;
}

QString print(const PrintDocument &document, QPrinter &printer, ProgressSink *progress)
{
    const QList<int> pages = pagesToPrint(document, printer);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(document, printer.outputFileName(), pages, progress);
    return printPages(document, printer, pages, progress);
}

QString writePdf(const PrintDocument &document, const QString &path)
{
    QList<int> pages;
    for (int page = 1; page <= document.pageCount(); ++page)
        pages.append(page);
    return writePdf(document, path, pages);
}

QString writePdf(const PrintDocument &document, const QString &path, const QList<int> &pages,
                 ProgressSink *progress)
{
    if (document.pages().isEmpty() || pages.isEmpty())
        return nothingToPrintMessage();
    QSaveFile file(path);
    // Permissions are narrowed before any content is written. Until commit(), a file already at
    // the path stays as it was, also on the early returns below.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QCoreApplication::translate("PrintDocumentOutput", "\"%1\" could not be written.")
            .arg(path);
    // The PDF is made in memory, so that its text maps can be mended first.
    QByteArray pdf;
    {
        // The block ends the writer and the buffer, which write into pdf, before pdf is changed.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One dot per twip, so printPages() scales by 1.
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("Vantrel"));
        const QString message = printPages(document, writer, pages, progress);
        if (!message.isEmpty())
            return message;
    }
    PdfToUnicode::mapSpaceGlyphsToSpace(pdf);
    // A short write skips commit(), so the old file is kept.
    if (file.write(pdf) != pdf.size() || !file.commit())
        return QCoreApplication::translate("PrintDocumentOutput", "\"%1\" could not be written.")
            .arg(path);
    return QString();
}

} // namespace PrintDocumentOutput
