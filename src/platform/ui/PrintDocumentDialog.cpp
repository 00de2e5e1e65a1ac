#include "platform/ui/PrintDocumentDialog.h"

#include "mainwindow/PrinterSetup.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace PrintDocumentDialog {

void print(const PrintDocument &document, QWidget *owner)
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
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    const QString message = PrintDocumentOutput::print(
        document, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    if (!message.isEmpty())
        QMessageBox::warning(owner, title, message);
}

} // namespace PrintDocumentDialog
