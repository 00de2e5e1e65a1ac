#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/ui/PrintDocumentDialog.h"

#include "support/DialogDriver.h"
#include "support/FakePrompter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QMessageBox>
#include <QTest>

class tst_PrintDocumentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentWithoutPagesIsNotPrintedAndTheUserIsTold();
    void printingToAFileProposesTheReportNameAndSaysWhereItWent();
};

void tst_PrintDocumentDialog::documentWithoutPagesIsNotPrintedAndTheUserIsTold()
{
    const PrintDocument document;
    QString told;
    DialogDriver::whenShown<QMessageBox>([&](QMessageBox &box) {
        told = box.text();
        box.accept();
    });
    PrintDocumentDialog::print(document, nullptr);
    QCOMPARE(told, PrintDocumentOutput::nothingToPrintMessage());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_PrintDocumentDialog::printingToAFileProposesTheReportNameAndSaysWhereItWent()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    FakePrompter prompter;
    PrintDocument document;
    document.setTitle(QStringLiteral("Bench: Week 1"));
    document.startDocument();
    document.addText(QStringLiteral("Squat"));
    document.endDocument();
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                             QStringLiteral("/Bench_ Week 1.pdf");
    QString proposed;
    DialogDriver::whenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        proposed = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->text();
        dialog.accept();
    });
    PrintDocumentDialog::print(document, nullptr);
    qputenv("HOME", oldHome);
    QCOMPARE(proposed, expected);
    QVERIFY(QFileInfo(expected).size() > 0);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text,
             QStringLiteral("The report was written to ") + expected + QStringLiteral("."));
}

QTEST_MAIN(tst_PrintDocumentDialog)
#include "tst_printdocumentdialog.moc"
