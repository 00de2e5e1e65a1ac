/*
 * Prints documents through the print dialog while callbacks set up beforehand answer the dialogs
 * that appear. An empty document must lead to a message, and one with a page must become a PDF
 * file under the proposed name, followed by a message that names the file. Each callback has to be
 * set up before print() is called, because the results are compared as soon as that call returns.
 */
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/ui/PrintDocumentDialog.h"

#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/UserHome.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <QMessageBox>
#include <QTest>

class tst_PrintDocumentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentWithoutPagesIsNotPrintedAndTheUserIsTold();
    void printingToAFileProposesTheReportNameAndSaysWhereItWent_data();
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
    // No dialog may be left open behind the message.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_PrintDocumentDialog::printingToAFileProposesTheReportNameAndSaysWhereItWent_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
    QTest::newRow("new account without one") << false;
}

void tst_PrintDocumentDialog::printingToAFileProposesTheReportNameAndSaysWhereItWent()
{
    QFETCH(bool, documents);
    const UserHome home;
    // Without a Documents folder, the proposal falls back to the home folder itself.
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    // Collects the closing message, which is read through shown() at the end.
    FakePrompter prompter;
    PrintDocument document;
    // The colon is replaced in the proposed file name: "Bench: Week 1" gives "Bench_ Week 1.pdf".
    document.setTitle(QStringLiteral("Bench: Week 1"));
    document.startDocument();
    document.addText(QStringLiteral("Squat"));
    document.endDocument();
    const QString expected = QDir::cleanPath(home.path()) +
                             (documents ? QStringLiteral("/Documents") : QString()) +
                             QStringLiteral("/Bench_ Week 1.pdf");
    QString proposed;
    QString refused;
    DialogDriver::whenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        proposed = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->text();
        // The dialog checks the file when its own OK button is pressed; a
        // refusal shows a message over it and keeps it open.
        QTimer::singleShot(0, [&refused] {
            // If no message box is up, refused stays empty, which is what the test expects below.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                refused = box->text();
                box->accept();
            }
        });
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        buttons->button(QDialogButtonBox::Ok)->click();
        // After a refusal the dialog is still open; closing it lets print() return, so the test
        // can report the refusal.
        if (dialog.isVisible())
            dialog.reject();
    });
    PrintDocumentDialog::print(document, nullptr);
    QCOMPARE(refused, QString());
    QCOMPARE(proposed, expected);
    // A missing file also has size 0, so this covers both that the file exists and that it isn't
    // empty.
    QVERIFY(QFileInfo(expected).size() > 0);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text,
             QStringLiteral("The report was written to ") + expected + QStringLiteral("."));
}

QTEST_MAIN(tst_PrintDocumentDialog)
#include "tst_printdocumentdialog.moc"
