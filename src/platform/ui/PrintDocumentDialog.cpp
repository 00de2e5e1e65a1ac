#include "platform/ui/PrintDocumentDialog.h"

#include "mainwindow/PrinterSetup.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace PrintDocumentDialog {

namespace {

void printWithRange(const PrintDocument &document, QWidget *owner, int first, int last)
{
    const QString title = QObject::tr("Print");
    if (document.pageCount() == 0) {
        QMessageBox::information(owner, title, PrintDocumentOutput::nothingToPrintMessage());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!PrinterSetup::printerName().isEmpty())
        printer.setPrinterName(PrinterSetup::printerName());
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(1, document.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (first > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, std::max(first, last));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString message = PrintDocumentOutput::print(document, printer);
    if (!message.isEmpty())
        QMessageBox::warning(owner, title, message);
}

} // namespace

void print(const PrintDocument &document, QWidget *owner)
{
    printWithRange(document, owner, 0, 0);
}

void print(const PrintDocument &document, QWidget *owner, int first, int last)
{
    printWithRange(document, owner, first, last);
}

} // namespace PrintDocumentDialog
