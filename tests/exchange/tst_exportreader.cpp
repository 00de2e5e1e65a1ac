#include "exchange/ExportReader.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

#include <bit>

class tst_ExportReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNumberReadsAsItsTextConverts();
    void everyDayReadsAsItself();
};

// Whole numbers are read by a shorter way than other numbers: over a sweep
// of lengths and signs, each reads to the very double its text converts to
// (-0 apart from 0, leading zeros, the longest whole numbers a double holds
// exactly and longer ones).
void tst_ExportReader::aNumberReadsAsItsTextConverts()
{
    QList<QByteArray> texts{"0", "-0", "007", "-007", "1.5", "-0.0", "1e3", ".5"};
    QRandomGenerator random(7);
    for (int digits = 1; digits <= 20; ++digits)
        for (int i = 0; i < 20; ++i) {
            QByteArray text;
            for (int d = 0; d < digits; ++d)
                text += char('0' + random.bounded(10));
            texts << text << '-' + text;
        }
    QByteArray file = "\"VL 2.0\"\r\n\"Programs\"\r\n\"ProgramID\"\r\n1\r\n\"/Programs\"\r\n";
    for (const QByteArray &text : texts)
        file += "\"Bars\"\r\n\"BarPlateWeight1\"\r\n" + text + "\r\n\"/Bars\"\r\n";
    file += "\"end\"\r\n";

    const ExportFileContents contents = ReadExportFile(file);

    QVERIFY2(contents.error.isEmpty(), qPrintable(contents.error));
    QCOMPARE(contents.records.size(), texts.size() + 1);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const ExportValue &value = contents.records.at(i + 1).fields.at(0).value;
        QCOMPARE(value.text, QString::fromLatin1(texts.at(i)));
        QVERIFY2(std::bit_cast<quint64>(value.number) ==
                     std::bit_cast<quint64>(texts.at(i).toDouble()),
                 texts.at(i).constData());
    }
}

// The reader keeps the days it has read: over a sweep of days from 1753 to
// 9999, days a multiple of 4,096 days apart among them, each read twice and
// in turn with others, every day reads as itself, at midnight or at its time.
void tst_ExportReader::everyDayReadsAsItself()
{
    QList<QDateTime> days;
    QRandomGenerator random(11);
    const qint64 first = QDate(1753, 1, 1).toJulianDay();
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    for (int i = 0; i < 2000; ++i)
        days << QDateTime(QDate::fromJulianDay(first + random.bounded(last - first + 1)), QTime(0, 0));
    for (int i = 0; i < 40; ++i)
        days << QDateTime(QDate(1800, 1, 1).addDays(4096 * i), QTime(0, 0));
    days << QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    days += days;
    QByteArray file = "\"VL 2.0\"\r\n\"Programs\"\r\n\"ProgramID\"\r\n1\r\n\"/Programs\"\r\n";
    for (const QDateTime &day : std::as_const(days)) {
        const QString written = day.time() == QTime(0, 0)
                                    ? day.toString(QStringLiteral("yyyy-MM-dd"))
                                    : day.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        file += "\"Sports\"\r\n\"SportThisSeasonBeginDate\"\r\n#" + written.toLatin1() +
                "#\r\n\"/Sports\"\r\n";
    }
    file += "\"end\"\r\n";

    const ExportFileContents contents = ReadExportFile(file);

    QVERIFY2(contents.error.isEmpty(), qPrintable(contents.error));
    QCOMPARE(contents.records.size(), days.size() + 1);
    for (qsizetype i = 0; i < days.size(); ++i) {
        const ExportValue &value = contents.records.at(i + 1).fields.at(0).value;
        QCOMPARE(int(value.kind), int(ExportValue::Kind::Date));
        QCOMPARE(value.dateTime, days.at(i));
    }
}

QTEST_GUILESS_MAIN(tst_ExportReader)
#include "tst_exportreader.moc"
