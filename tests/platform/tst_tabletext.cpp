/*
 * Checks the parser that turns a table text into columns and rows. The part up to the first
 * semicolon describes the columns, split at "|", and each later part is a row whose cells are
 * split the same way. Each check takes its cases from the function of the same name ending in
 * _data: one compares the parsed columns and rows, the other expects no result at all.
 */
#include "platform/TableText.h"

#include <QTest>

using Column = TableText::Column;

class tst_TableText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFormatAndRows_data();
    void readsFormatAndRows();
    void refusesMalformedFormats_data();
    void refusesMalformedFormats();
};

void tst_TableText::readsFormatAndRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Column>>("columns");
    QTest::addColumn<QList<QStringList>>("rows");

    // An entry without a vertical mark comes out aligned to the top, so both shorthands include
    // it.
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const int centre = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("heading table")
        << "<5400|^~2160;Full Name|Squat;"
        << QList<Column>{{left, true, false, 5400}, {centre, false, false, 2160}}
        << QList<QStringList>{{"Full Name", "Squat"}};
    // Here "=" justifies, "_" aligns to the bottom, "~" turns the first flag off and "!" turns the
    // second on.
    QTest::newRow("every flag") << "=_~!2880;"
                                << QList<Column>{{Qt::AlignJustify | Qt::AlignBottom, false, true,
                                                  2880}}
                                << QList<QStringList>{};
    QTest::newRow("fraction and middle")
        << ">+1872.5;a;b;"
        << QList<Column>{{Qt::AlignRight | Qt::AlignVCenter, true, false, 1872.5}}
        << QList<QStringList>{{"a"}, {"b"}};
    // With two columns, "a" is filled up to "a", "" and "b|c|d" loses its "d".
    QTest::newRow("short and long rows get one cell per column")
        << "<100|<100;a;b|c|d;" << QList<Column>{{left, true, false, 100}, {left, true, false, 100}}
        << QList<QStringList>{{"a", ""}, {"b", "c"}};
    QTest::newRow("empty row between rows")
        << "<100;a;;b;" << QList<Column>{{left, true, false, 100}}
        << QList<QStringList>{{"a"}, {""}, {"b"}};
    QTest::newRow("carriage returns break lines")
        << "<100;Squat\r\nBench\rClean;" << QList<Column>{{left, true, false, 100}}
        << QList<QStringList>{{"Squat\nBench\nClean"}};
    // Text after the last semicolon still makes a row, while a closing semicolon adds no empty
    // one.
    QTest::newRow("unclosed last row kept") << "<100;a;b" << QList<Column>{{left, true, false, 100}}
                                            << QList<QStringList>{{"a"}, {"b"}};
}

void tst_TableText::readsFormatAndRows()
{
    QFETCH(QString, text);
    QFETCH(QList<Column>, columns);
    QFETCH(QList<QStringList>, rows);
    const auto table = TableText::parse(text);
    // A failed check returns here, so the lines below don't read through an empty result.
    QVERIFY(table);
    QCOMPARE(table->columns, columns);
    QCOMPARE(table->rows, rows);
}

void tst_TableText::refusesMalformedFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no format end") << "<100";
    QTest::newRow("no width") << "<;a;";
    QTest::newRow("word for width") << "<wide;a;";
    QTest::newRow("negative width") << "<-5;a;";
    QTest::newRow("empty entry") << "<100||<100;a;";
}

void tst_TableText::refusesMalformedFormats()
{
    QFETCH(QString, text);
    QVERIFY(!TableText::parse(text));
}

QTEST_GUILESS_MAIN(tst_TableText)
#include "tst_tabletext.moc"
