#include "platform/PrintDocument.h"
#include "reports/LogDataPrintout.h"
#include "support/DisplayItems.h"
#include "support/LogDataGrid.h"
#include "views/ViewGrid.h"

#include <QTest>

using namespace LogDataPrintout;

namespace {

QStringList textsOf(const PrintPage &page)
{
    QStringList texts;
    for (const DisplayItem &item : itemsOf(page, DisplayItem::Kind::Text))
        texts << item.text;
    return texts;
}

} // namespace

// The printout of a team report's Log Data grid: the headings on every page.
class tst_LogDataPrintout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Enough rows for two pages: each page starts with the program, the team,
    // the report's "Log Data" line and the column headings, in landscape.
    void everyPageCarriesTheHeadings()
    {
        QList<QStringList> rows;
        for (int i = 1; i <= 60; ++i)
            rows << QStringList{QStringLiteral("Athlete %1").arg(i), "4.8", "3/1/26", "205",
                                "2/7/26"};
        PrintDocument document;
        build(logDataGrid(rows),
              {QStringLiteral("North High"), QStringLiteral("Varsity Football"),
               QStringLiteral("Weekly Card"), QDate(2026, 5, 1)},
              document);
        QVERIFY(document.pageCount() >= 2);
        QVERIFY(document.isEnded());
        for (const PrintPage &page : document.pages()) {
            QCOMPARE(page.orientation, 1);
            const QStringList texts = textsOf(page);
            QVERIFY(texts.contains(QStringLiteral("North High\nVarsity Football")));
            QVERIFY(texts.contains(QStringLiteral("Weekly Card Log Data")));
            QVERIFY(texts.contains(QStringLiteral("Mark")));
        }
        const QStringList first = textsOf(document.pages().at(0));
        QVERIFY(first.indexOf(QStringLiteral("Mark")) < first.indexOf(QStringLiteral("Athlete 1")));
        QVERIFY(textsOf(document.pages().last()).contains(QStringLiteral("Athlete 60")));
    }
};

QTEST_MAIN(tst_LogDataPrintout)
#include "tst_logdataprintout.moc"
