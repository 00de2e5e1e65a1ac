#include "platform/PrintDocumentOutput.h"

#include "platform/PageReplay.h"
#include "platform/PaperCodes.h"
#include "platform/PrintDocument.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace PrintDocumentOutput {

namespace {

QPageLayout layoutOf(const PrintPage &page)
{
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
    const QList<PrintPage> &all = document.pages();
    first = std::max(first, 1);
    last = last <= 0 ? int(all.size()) : std::min(last, int(all.size()));
    if (first > last)
        return nothingToPrintMessage();
    const QList<PrintPage> pages = all.mid(first - 1, last - first + 1);
    device.setPageLayout(layoutOf(pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        return QCoreApplication::translate("PrintDocumentOutput",
                                           "The printer could not be started.");
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutOf(pages.at(i)));
            device.newPage();
        }
        painter.resetTransform();
        // The layout's margins are 0, so the painter starts at the paper's corner.
        painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
        PageReplay::paint(painter, pages.at(i));
    }
    painter.end();
    return QString();
}

QString writePdf(const PrintDocument &document, const QString &path)
{
    if (document.pages().isEmpty())
        return nothingToPrintMessage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QCoreApplication::translate("PrintDocumentOutput", "\"%1\" could not be written.")
            .arg(path);
    {
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("Vantrel"));
        const QString message = print(document, writer);
        if (!message.isEmpty())
            return message;
    }
    if (!file.commit())
        return QCoreApplication::translate("PrintDocumentOutput", "\"%1\" could not be written.")
            .arg(path);
    return QString();
}

} // namespace PrintDocumentOutput
