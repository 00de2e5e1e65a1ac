#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "support/FakeProgressSink.h"
#include "support/PdfPages.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

// What the print dialog's choices print: the pages of the range or the page
// shown, the copies, the order, each page at the document's own paper size,
// and a PDF file written owner-only.
class tst_PrinterOutput : public QObject
{
    Q_OBJECT

    // Letter upright, A4 upright, Legal across: each page tells by its size.
    static void threeSizes(PrintDocument &document)
    {
        document.setPaperSizeCode(1);
        document.setPaperWidth(12240);
        document.setPaperHeight(15840);
        document.startDocument();
        document.addText(QStringLiteral("one"));
        document.setPaperSizeCode(9);
        document.setPaperWidth(11906);
        document.setPaperHeight(16838);
        document.newPage();
        document.addText(QStringLiteral("two"));
        document.setPaperSizeCode(5);
        document.setPaperWidth(12240);
        document.setPaperHeight(20160);
        document.setOrientation(1);
        document.newPage();
        document.addText(QStringLiteral("three"));
        document.endDocument();
    }

    // A printer writing the PDF file with those choices of the dialog.
    static void choose(QPrinter &printer, const QString &path, int range, int from, int to,
                       int copies = 1, bool collate = false)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PrintRange(range));
        printer.setFromTo(from, to);
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
    }

private Q_SLOTS:
    void dialogChoicesGiveThePages_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("pages");
        const int all = QPrinter::AllPages, range = QPrinter::PageRange,
                  current = QPrinter::CurrentPage;
        QTest::newRow("all") << all << 0 << 0 << 1 << false << false << QList<int>{1, 2, 3};
        QTest::newRow("range") << range << 2 << 3 << 1 << false << false << QList<int>{2, 3};
        QTest::newRow("range beyond the end")
            << range << 2 << 9 << 1 << false << false << QList<int>{2, 3};
        QTest::newRow("page shown") << current << 0 << 0 << 1 << false << false << QList<int>{2};
        QTest::newRow("collated copies")
            << range << 2 << 3 << 2 << true << false << QList<int>{2, 3, 2, 3};
        QTest::newRow("uncollated copies")
            << range << 2 << 3 << 2 << false << false << QList<int>{2, 2, 3, 3};
        QTest::newRow("last page first")
            << all << 0 << 0 << 1 << false << true << QList<int>{3, 2, 1};
    }
    void dialogChoicesGiveThePages()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, pages);
        PrintDocument document;
        threeSizes(document);
        document.setShownPage(2);
        QTemporaryDir folder;
        QPrinter printer;
        choose(printer, folder.filePath(QStringLiteral("out.pdf")), range, from, to, copies,
               collate);
        printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        QCOMPARE(PrintDocumentOutput::pagesToPrint(document, printer), pages);
    }

    // Saving as PDF from the dialog: the chosen pages and copies, each at its
    // own paper size and orientation, in a file only the owner can read.
    void printingToAPdfFileWritesTheChosenPagesAtTheirSizes()
    {
        PrintDocument document;
        threeSizes(document);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        QPrinter printer;
        choose(printer, path, QPrinter::PageRange, 2, 3, 2, true);
        FakeProgressSink progress;
        QCOMPARE(PrintDocumentOutput::print(document, printer, &progress), QString());
        // The pages written are counted, the copies' included.
        QCOMPARE(progress.captions, QStringList{QString()});
        QCOMPARE(progress.maximums, QList<int>{4});
        QCOMPARE(progress.values, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(progress.ended, 1);
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        const PdfPages pdf = readPdf(path);
        QCOMPARE(pdf.count, 4);
        const QList<QSizeF> expected{{595.3, 841.9}, {1008, 612}, {595.3, 841.9}, {1008, 612}};
        QCOMPARE(pdf.sizes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY(std::abs(pdf.sizes.at(i).width() - expected.at(i).width()) < 1 &&
                    std::abs(pdf.sizes.at(i).height() - expected.at(i).height()) < 1);
    }

    // Text copied out of a written PDF reads a space where the page shows one,
    // not the tab that Qt's text map gives the space glyph.
    void copiedTextReadsSpaces()
    {
        PrintDocument document;
        document.startDocument();
        document.addText(QStringLiteral("Varsity Football Logs"));
        document.endDocument();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("logs.pdf"));
        QCOMPARE(PrintDocumentOutput::writePdf(document, path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.contains("beginbfrange"));
        QVERIFY(pdf.contains("<0020>"));
        QVERIFY(!pdf.contains("<0009>"));
        QCOMPARE(readPdf(path).count, 1);
    }

    void aRangeOutsideTheDocumentWritesNothing()
    {
        PrintDocument document;
        threeSizes(document);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("none.pdf"));
        QPrinter printer;
        choose(printer, path, QPrinter::PageRange, 5, 6);
        QCOMPARE(PrintDocumentOutput::print(document, printer),
                 PrintDocumentOutput::nothingToPrintMessage());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(tst_PrinterOutput)
#include "tst_printeroutput.moc"
