#include "platform/PrintDocument.h"
#include "reports/LogDataPrintout.h"
#include "support/DisplayItems.h"
#include "views/ViewGrid.h"

#include <QTest>

using namespace LogDataPrintout;

namespace {

// A grid laid out as a team report's Log Data grid: "Name", then a pair of
// columns per log template, the hidden ID row, then the given rows.
ViewGrid logDataGrid(const QList<QStringList> &rows)
{
    ViewGrid grid;
    grid.reset(3, 5, 3, 1);
    grid.setMergeRow(0, true);
    const QStringList names{"Name", "Dash", "Dash", "Bench", "Bench"};
    const QStringList marks{"Name", "Mark", "Date", "Mark", "Date"};
    for (int c = 0; c < 5; ++c) {
        grid.setText(0, c, names.at(c));
        grid.setText(1, c, marks.at(c));
        grid.setText(2, c, c == 0 ? QString() : QString::number(c < 3 ? 7 : 8));
        grid.setColumnData(c, c == 0 ? 23000 : c % 2 ? 11000 : 11200);
    }
    grid.setRowHeight(2, 0);
    for (const QStringList &cells : rows) {
        const int r = grid.addRow();
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c, cells.at(c));
    }
    return grid;
}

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
