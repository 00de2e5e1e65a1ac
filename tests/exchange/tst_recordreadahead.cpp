/*
 * Checks that reading an export through RecordReadAhead gives the same records, end position and
 * reader state as calling ExportReader directly, and that reading ahead can be dropped before the
 * end. readOut goes either way over a device in memory and turns the outcome into lines of text,
 * so one list comparison covers records and end state together. The device has to outlive the
 * reader, and both have to outlive the RecordReadAhead built on them.
 */
#include "exchange/ExportReader.h"
#include "exchange/RecordReadAhead.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

// A program with that many bars, in the export file's items.
QByteArray programWithBars(int bars)
{
    QByteArray file =
        "\"VL 2.0\"\r\n\"Programs\"\r\n\"ProgramID\"\r\n1\r\n\"ProgramDescription\"\r\n"
        "\"North\"\r\n\"/Programs\"\r\n";
    for (int i = 1; i <= bars; ++i)
        file += "\"Bars\"\r\n\"BarID\"\r\n" + QByteArray::number(i) +
                "\r\n\"BarDescription\"\r\n\"Bar " + QByteArray::number(i) + "\"\r\n\"/Bars\"\r\n";
    return file + "\"end\"\r\n";
}

// A record as a line of text: its table, line and fields with their values.
QString shown(const ExportRecord &record)
{
    QString text = record.table + QLatin1Char('@') + QString::number(record.line);
    for (const ExportField &field : record.fields)
        text += QLatin1Char(' ') + field.name + QLatin1Char('=') + field.value.logText();
    return text;
}

// What a reader gives and where it ends: its records, then its state.
QStringList readOut(const QByteArray &bytes, bool ahead)
{
    QBuffer device;
    // QBuffer takes new data only while it is closed, so this comes before open().
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    ExportReader reader(device);
    QStringList out;
    if (ahead) {
        // The block ends the reading ahead before the reader's own state is asked for below.
        RecordReadAhead records(reader, device);
        while (const ExportRecord *record = records.next())
            out.append(shown(*record));
        out.append(QStringLiteral("position %1").arg(records.position()));
    } else {
        ExportRecord record;
        while (reader.next(record))
            out.append(shown(record));
        out.append(QStringLiteral("position %1").arg(device.pos()));
    }
    out.append(QStringLiteral("header %1, finished %2, not an export file %3, error %4 on %5")
                   .arg(reader.header())
                   .arg(reader.finished())
                   .arg(reader.notAnExportFile())
                   .arg(reader.error())
                   .arg(reader.errorLine()));
    return out;
}

} // namespace

class tst_RecordReadAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesWhatTheReaderGivesAndEndsAsItEnds_data();
    void givesWhatTheReaderGivesAndEndsAsItEnds();
    void droppedMidwayItStopsReading();
};

void tst_RecordReadAhead::givesWhatTheReaderGivesAndEndsAsItEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray many = programWithBars(3000);
    QTest::newRow("a sound file of many batches") << many;
    QTest::newRow("a file cut short in a later batch") << many.left(many.size() * 2 / 3);
    QTest::newRow("a fault in the first record") << QByteArray("\"VL 2.0\"\r\n\"Bars\"\r\n");
    QTest::newRow("not an export file") << QByteArray("name,height\r\n");
    QTest::newRow("an empty file") << QByteArray();
}

void tst_RecordReadAhead::givesWhatTheReaderGivesAndEndsAsItEnds()
{
    QFETCH(QByteArray, bytes);
    const QStringList alone = readOut(bytes, false);
    QCOMPARE(readOut(bytes, true), alone);
}

void tst_RecordReadAhead::droppedMidwayItStopsReading()
{
    QBuffer device;
    device.setData(programWithBars(20000));
    device.open(QIODevice::ReadOnly);
    ExportReader reader(device);
    auto records = std::make_unique<RecordReadAhead>(reader, device);
    for (int i = 0; i < 3; ++i)
        QVERIFY(records->next());
    QCOMPARE(records->next()->line, 20);
    // Dropped with most of the file unread: the reading thread ends.
    records.reset();
    // Asked after the reset, when no other thread works on the reader. A reader that had run
    // through to the end would report itself finished.
    QVERIFY(!reader.finished());
}

QTEST_GUILESS_MAIN(tst_RecordReadAhead)
#include "tst_recordreadahead.moc"
