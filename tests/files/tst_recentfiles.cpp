/*
 * Checks the list of recent files in both places it is kept: Global().RecentFiles in memory and
 * the keys RecentFile1 to RecentFile5 in the settings. AddRecentFile changes both, and
 * LoadRecentFiles fills the list from the keys. Each test case has its own TestHome.
 */
#include "common/GlobalState.h"
#include "common/IniFile.h"
#include "files/RecentFiles.h"
#include "files/SettingsFile.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// Gives five entries whatever is stored, with an empty string for an unused key, so gaps and
// leftovers show.
QStringList storedKeys()
{
    QStringList keys;
    for (int i = 1; i <= 5; ++i) {
        QString value;
        SettingsFile::read(QStringLiteral("RecentFile") + QString::number(i), value);
        keys << value;
    }
    return keys;
}

} // namespace

class tst_RecentFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addingAFileMovesItToTheFront_data();
    void addingAFileMovesItToTheFront();
    void loadingSkipsEmptyKeysAndTheNextAddWritesThePackedList();
    void longPathsAreKeptWhole();
};

void tst_RecentFiles::addingAFileMovesItToTheFront_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    const QStringList five = {"/a.mdb", "/b.mdb", "/c.mdb", "/d.mdb", "/e.mdb"};
    QTest::newRow("first file") << QStringList() << "/a.mdb" << QStringList{"/a.mdb"};
    QTest::newRow("third entry moves up")
        << five << "/c.mdb" << QStringList{"/c.mdb", "/a.mdb", "/b.mdb", "/d.mdb", "/e.mdb"};
    QTest::newRow("a sixth file drops the fifth")
        << five << "/f.mdb" << QStringList{"/f.mdb", "/a.mdb", "/b.mdb", "/c.mdb", "/d.mdb"};
    QTest::newRow("the first stays first") << five << "/a.mdb" << five;
    QTest::newRow("letter case makes another entry")
        << QStringList{"/a.mdb"} << "/A.mdb" << QStringList{"/A.mdb", "/a.mdb"};
}

void tst_RecentFiles::addingAFileMovesItToTheFront()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    TestHome home;
    Global().RecentFiles = before;
    AddRecentFile(added);
    QCOMPARE(Global().RecentFiles, after);
    // Padded to the five entries storedKeys() gives: after a first file, keys 2 to 5 must be
    // empty.
    QStringList keys = after;
    while (keys.size() < 5)
        keys << QString();
    QCOMPARE(storedKeys(), keys);
}

void tst_RecentFiles::loadingSkipsEmptyKeysAndTheNextAddWritesThePackedList()
{
    TestHome home;
    // Keys 1, 3 and 5 stay unset. The add below moves the two loaded paths to keys 2 and 3, so key
    // 4 must lose its old value.
    SettingsFile::write("RecentFile2", "/two.mdb");
    SettingsFile::write("RecentFile4", "/four.mdb");
    LoadRecentFiles();
    QCOMPARE(Global().RecentFiles, (QStringList{"/two.mdb", "/four.mdb"}));

    AddRecentFile("/new.mdb");
    QCOMPARE(storedKeys(), (QStringList{"/new.mdb", "/two.mdb", "/four.mdb", "", ""}));
}

void tst_RecentFiles::longPathsAreKeptWhole()
{
    TestHome home;
    // At 319 characters, with a comma and a space, this path would expose a fixed-size buffer or a
    // split at commas.
    const QString path = "/" + QString(300, QLatin1Char('x')) + "/team, varsity.mdb";
    AddRecentFile(path);
    WriteLastFileInUse(path);
    // Emptied so that the path can come back only from the settings.
    Global().RecentFiles.clear();
    LoadRecentFiles();
    QCOMPARE(Global().RecentFiles, QStringList{path});
    QString last;
    QVERIFY(ReadLastFileInUse(last));
    QCOMPARE(last, path);
}

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_recentfiles.moc"
