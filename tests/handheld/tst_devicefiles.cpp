#include "handheld/DeviceFiles.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTest>

// The names and line forms of the device exchange files, whatever the
// workstation's regional settings.
class tst_DeviceFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void fieldsHaveFixedUsForms();
    void datesAreReadStrictly_data();
    void datesAreReadStrictly();
    void namesThatCannotBeFileNamesAreRefused_data();
    void namesThatCannotBeFileNamesAreRefused();
    void dataFileNamesSplitIntoFourParts();
    void filesAreWrittenWithCrLfForTheOwnerOnly();
};

void tst_DeviceFiles::fieldsHaveFixedUsForms()
{
    using namespace DeviceFiles;
    QCOMPARE(dateText(QDate(2011, 3, 14)), QStringLiteral("3/14/2011"));
    QCOMPARE(dateText(QDateTime(QDate(2011, 3, 4), QTime(0, 0))), QStringLiteral("3/4/2011"));
    QCOMPARE(dateText(QDateTime(QDate(2011, 3, 4), QTime(15, 5, 9))),
             QStringLiteral("3/4/2011 3:05:09 PM"));
    QCOMPARE(dateText(QVariant()), QString());
    QCOMPARE(valueText(22.5f), QStringLiteral("22.5"));
    QCOMPARE(valueText(1234567.0f), QStringLiteral("1234567"));
    QCOMPARE(valueText(QVariant()), QString());
    QCOMPARE(flagText(true), QStringLiteral("True"));
    QCOMPARE(flagText(0), QStringLiteral("False"));
    QCOMPARE(dataLine(QStringLiteral("Ann Lee"), QStringLiteral("3/14/2011"),
                      QStringLiteral("22.5"), QStringLiteral("True"), QStringLiteral("False"),
                      QDate(2026, 12, 5)),
             QStringLiteral("0,Ann Lee,3/14/2011,22.5,True,False,12/5/2026,0,False,False"));
    QCOMPARE(readValue(QStringLiteral("22.5")), std::optional<float>(22.5f));
    QCOMPARE(readValue(QStringLiteral("22,5")), std::optional<float>());
    QCOMPARE(readFlag(QStringLiteral("True")), std::optional<bool>(true));
    QCOMPARE(readFlag(QStringLiteral("Wahr")), std::optional<bool>());
}

void tst_DeviceFiles::datesAreReadStrictly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("month/day/year") << QStringLiteral("3/14/2011") << QDate(2011, 3, 14);
    QTest::newRow("with a time") << QStringLiteral("3/14/2011 3:05:09 PM") << QDate(2011, 3, 14);
    QTest::newRow("day/month/year") << QStringLiteral("14/3/2011") << QDate();
    QTest::newRow("German form") << QStringLiteral("14.03.2011") << QDate();
    QTest::newRow("ISO") << QStringLiteral("2011-03-14") << QDate();
    QTest::newRow("impossible day") << QStringLiteral("2/30/2011") << QDate();
    QTest::newRow("trailing text") << QStringLiteral("3/14/2011; drop table") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void tst_DeviceFiles::datesAreReadStrictly()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(DeviceFiles::readDate(text).value_or(QDate()), date);
}

void tst_DeviceFiles::namesThatCannotBeFileNamesAreRefused_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << QStringLiteral("Bench Press") << true;
    QTest::newRow("apostrophe and dash") << QStringLiteral("O'Neil's 40-Yard") << true;
    for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::addRow("holds %s", c) << (QStringLiteral("a") + QLatin1String(c) + "b") << false;
    QTest::newRow("control character") << QStringLiteral("a\tb") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
}

void tst_DeviceFiles::namesThatCannotBeFileNamesAreRefused()
{
    QFETCH(QString, description);
    QFETCH(bool, usable);
    QCOMPARE(DeviceFiles::usableInFileName(description), usable);
    QCOMPARE(DeviceFiles::dataFileName(QStringLiteral("P"), QStringLiteral("S"), description,
                                       QStringLiteral("L"))
                 .has_value(),
             usable);
}

void tst_DeviceFiles::dataFileNamesSplitIntoFourParts()
{
    using namespace DeviceFiles;
    QCOMPARE(dataFileName(QStringLiteral("Varsity"), QStringLiteral("Football"),
                          QStringLiteral("Linemen"), QStringLiteral("Bench Press")),
             std::optional<QString>(QStringLiteral("Varsity_Football_Linemen_Bench Press.txt")));
    QCOMPARE(partsOfFileName(QStringLiteral("Varsity_Football_Linemen_Bench Press.txt")),
             std::optional<QStringList>({"Varsity", "Football", "Linemen", "Bench Press"}));
    QVERIFY(!partsOfFileName(MasterFileName));
    QVERIFY(!partsOfFileName(QStringLiteral("A_B_C_D_E.txt")));
    QVERIFY(!partsOfFileName(QStringLiteral("A_B_C_...txt")));
    QCOMPARE(entryName(QStringLiteral("A/B/C/D > 2 athletes updated > device updated")),
             QStringLiteral("A/B/C/D"));
    QCOMPARE(fileNameOfEntry(QStringLiteral("A/B/C/D")), QStringLiteral("A_B_C_D.txt"));
    QCOMPARE(devicePath(QStringLiteral("A_B_C_D.txt")),
             QStringLiteral("\\Application Data\\VantrlMobile\\A_B_C_D.txt"));
}

void tst_DeviceFiles::filesAreWrittenWithCrLfForTheOwnerOnly()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("lines.txt"));
    QVERIFY(DeviceFiles::writeLines(path, {QStringLiteral("Café"), QStringLiteral("b")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Caf\xE9\r\nb\r\n"));
    QCOMPARE(file.permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(DeviceFiles::readLines(path), std::optional<QStringList>({"Café", "b"}));
}

QTEST_GUILESS_MAIN(tst_DeviceFiles)
#include "tst_devicefiles.moc"
