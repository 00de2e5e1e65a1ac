/*
 * Remembers one printer name for the whole program and lets the user change it in Qt's print
 * dialog.
 */
#include "mainwindow/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

QString &PrinterSetup::chosen()
{
    static QString name;
    return name;
}

QString PrinterSetup::printerName()
{
    return chosen();
}

void PrinterSetup::choose(QWidget *owner)
{
    QPrinter printer;
    if (chosen().isEmpty())
        chosen() = QPrinterInfo::defaultPrinterName();
    if (!chosen().isEmpty())
        printer.setPrinterName(chosen());
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // Clears the options Qt enables by default, such as printing to a file or a page range.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (dialog.exec() != QDialog::Accepted)
        return;
    chosen() = printer.printerName();
}
