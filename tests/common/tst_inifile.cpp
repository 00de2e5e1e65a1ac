/*
 * Checks the INI reader and writer against files in a temporary test home, so each test starts
 * from a known state on disk. The boolean result and the text handed back are judged separately:
 * an absent entry is a successful read of empty text, while a path that cannot be read is a
 * failure. Values are mostly written and read back through the same pair of functions, and one
 * file is written by hand.
 */
#include "common/IniFile.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingEntriesReadAsEmptyText_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("no file") << false << "Vantrel"
                                 << "RecentFile1";
        // The file holds only RecentFile1 under Vantrel, so this row and the next differ from it
        // in the section alone and in the key alone.
        QTest::newRow("no section") << true << "Other"
                                    << "RecentFile1";
        QTest::newRow("no key") << true << "Vantrel"
                                << "RecentFile2";
    }
    void missingEntriesReadAsEmptyText()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, section);
        QFETCH(QString, key);
        TestHome home;
        const QString path = home.file(QStringLiteral("VL.ini"));
        if (fileExists)
            QVERIFY(WriteIniValue(path, QStringLiteral("Vantrel"), QStringLiteral("RecentFile1"),
                                  QStringLiteral("/data/a.mdb")));
        // The starting text must be replaced. A reader that returned true but left its output
        // alone would still hold "before".
        QString value = QStringLiteral("before");
        QVERIFY(ReadIniValue(path, section, key, value));
        QCOMPARE(value, QString());
        // Reading must not create the file as a side effect.
        QCOMPARE(QFile::exists(path), fileExists);
    }

    void valuesReadBackWhole_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("path") << QStringLiteral("/home/coach/Vantrel Files/vantrl.mdb");
        // 12 + 300 + 4 characters make 316, so a fixed buffer of about 250 would cut the value.
        QTest::newRow("longer than 249 characters") << QStringLiteral("/home/coach/") +
                                                           QString(300, QLatin1Char('x')) +
                                                           QStringLiteral(".mdb");
        QTest::newRow("commas") << QStringLiteral("/home/coach/a, b.mdb");
        QTest::newRow("non-ASCII") << QStringLiteral("/home/trainer/Übungen/Kraft.mdb");
        QTest::newRow("empty") << QString();
    }
    void valuesReadBackWhole()
    {
        QFETCH(QString, value);
        TestHome home;
        const QString path = home.file(QStringLiteral("VL.ini"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(
            WriteIniValue(path, QStringLiteral("Vantrel"), QStringLiteral("LastFileInUse"), value));
        // Matters most for the empty row, whose read would give empty text even if nothing had
        // been stored.
        QVERIFY(QFile::exists(path));
        QString back = QStringLiteral("before");
        QVERIFY(
            ReadIniValue(path, QStringLiteral("Vantrel"), QStringLiteral("LastFileInUse"), back));
        QCOMPARE(back, value);
    }

    void handWrittenCommaValueReadsAsOneText()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("VL.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Raw bytes bypass WriteIniValue, so the comma is neither quoted nor escaped. A reader
        // that splits at commas, as QSettings does, would not return one text.
        file.write("[Vantrel]\r\nRecentFile1=/data/a,b.mdb\r\n");
        // Closing flushes QFile's buffer, so the read below sees the line.
        file.close();
        QString value;
        QVERIFY(
            ReadIniValue(path, QStringLiteral("Vantrel"), QStringLiteral("RecentFile1"), value));
        QCOMPARE(value, QStringLiteral("/data/a,b.mdb"));
    }

    void unreadableFileGivesFalseAndKeepsTheValue()
    {
        TestHome home;
        // A folder stands in the file's place.
        QString value = QStringLiteral("before");
        // Unlike an absent file, a folder gives false, and the caller's text survives as a usable
        // default.
        QVERIFY(!ReadIniValue(home.path(), QStringLiteral("Vantrel"), QStringLiteral("K"), value));
        QCOMPARE(value, QStringLiteral("before"));
    }

    void unwritableFileGivesFalse()
    {
        TestHome home;
        // A folder stands in the file's place.
        QVERIFY(!WriteIniValue(home.path(), QStringLiteral("Vantrel"), QStringLiteral("K"),
                               QStringLiteral("v")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
