/*
 * Runs one print job from start to finish: turns away a document without pages, sets up a
 * QPrinter, shows the print dialog, passes the document on to PrintDocumentOutput and reports the
 * outcome. Both print() overloads run the same routine, the one without a range passing 0 for both
 * ends. The dialog and the output share one printer object, so what the user accepts in the dialog
 * is what the output finds set on it.
 */
#include "platform/ui/PrintDocumentDialog.h"

#include "mainwindow/PrinterSetup.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"

#include "common/AppPaths.h"
#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace PrintDocumentDialog {

namespace {

// Printing to a file proposes "<report name>.pdf" in the documents folder, or
// in the home folder where there is none (the dialog refuses a missing folder).
void proposeFileName(QPrintDialog &dialog, const PrintDocument &document)
{
    // Looks up the file name field inside Qt's own dialog by object name. Where the dialog has no
    // such child, no name is proposed.
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!fileName)
        return;
    QString name = document.title().trimmed();
    // Characters a file name cannot hold on any system become "_".
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unfit, QStringLiteral("_"));
    // The prefix keeps an empty title from giving a bare ".pdf", and a leading dot from hiding the
    // file on Unix-like systems.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Vantrel"));
    fileName->setText(QDir(AppPaths::documentsFolder()).filePath(name + QStringLiteral(".pdf")));
}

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
    proposeFileName(dialog, document);
    dialog.setMinMax(1, document.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // A first page of 0 or less leaves the dialog's default range. A last page before the first is
    // raised to it, so 5 and 3 propose page 5 alone.
    if (first > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, std::max(first, last));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Format and file name are read only after exec(), since the user may change both in the
    // dialog.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (toFile)
        QDir().mkpath(QFileInfo(printer.outputFileName()).absolutePath());
    QString message;
    {
        // The scope object lives only in this block, so it is destroyed before a message box
        // opens.
        const ProgressScope progress(
            Global().progress(),
            QStringLiteral("Printing ") + document.title().trimmed() + QStringLiteral("..."), 0);
        message = PrintDocumentOutput::print(document, printer, &Global().progress());
    }
    if (!message.isEmpty())
        QMessageBox::warning(owner, title, message);
    else if (toFile)
        Global().prompter().information(
            title, QStringLiteral("The report was written to %1.")
                       .arg(QDir::toNativeSeparators(printer.outputFileName())));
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
