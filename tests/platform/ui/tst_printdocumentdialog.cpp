#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/ui/PrintDocumentDialog.h"

#include "support/DialogDriver.h"

#include <QMessageBox>
#include <QTest>

class tst_PrintDocumentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentWithoutPagesIsNotPrintedAndTheUserIsTold();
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

QTEST_MAIN(tst_PrintDocumentDialog)
#include "tst_printdocumentdialog.moc"
