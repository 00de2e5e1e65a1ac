/*
 * Checks the helpers that much of the program rests on: where files are kept, how Windows-1252
 * text is decoded, how passwords are hashed and how colours are packed into numbers. The folder
 * tests each work in a home of their own, and the expected paths are built from it. The remaining
 * tests are plain calls with known or recomputed results.
 */
#include "common/AppPaths.h"
#include "common/ColourNumber.h"
#include "common/Cp1252.h"
#include "common/PasswordHash.h"
#include "support/TestHome.h"
#include "support/UserHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestFoundation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vantrelHomeHoldsDataAndSettings()
    {
        TestHome home;
        QCOMPARE(AppPaths::dataFolder(), QDir::cleanPath(home.path()));
        QCOMPARE(AppPaths::configFolder(), QDir::cleanPath(home.path()));
        QCOMPARE(AppPaths::dataFile(QStringLiteral("errorlog.txt")),
                 QDir::cleanPath(home.path()) + QStringLiteral("/errorlog.txt"));
    }

    // The last row sets Papers but makes just Documents: the configured folder is missing, so home
    // is expected and not the Documents folder that does exist.
    void writtenFilesAreProposedInTheDocumentsFolderOnlyWhereItExists_data()
    {
        QTest::addColumn<bool>("papersSet");   // the account's documents folder set to "Papers"
        QTest::addColumn<QString>("made");     // the folder made under home, "" for none
        QTest::addColumn<QString>("expected"); // under home, "" for home itself
        const QString documents = QStringLiteral("Documents");
        const QString papers = QStringLiteral("Papers");
        QTest::newRow("new account") << false << QString() << QString();
        QTest::newRow("Documents") << false << documents << documents;
        QTest::newRow("own folder set") << true << papers << papers;
        QTest::newRow("own folder set, never made") << true << documents << QString();
    }

    void writtenFilesAreProposedInTheDocumentsFolderOnlyWhereItExists()
    {
        QFETCH(bool, papersSet);
        QFETCH(QString, made);
        QFETCH(QString, expected);
        const UserHome home;
        const QDir dir(home.path());
        // The settings file names the folder without making it, so that being configured and
        // existing can be tested apart. It closes at the end of this block, which puts the line on
        // disk before the folder is asked for.
        if (papersSet) {
            QVERIFY(dir.mkpath(QStringLiteral(".config")));
            QFile settings(dir.filePath(QStringLiteral(".config/user-dirs.dirs")));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        }
        if (!made.isEmpty())
            QVERIFY(dir.mkpath(made));
        const QString folder = AppPaths::documentsFolder();
        QCOMPARE(folder,
                 QDir::cleanPath(expected.isEmpty() ? home.path() : dir.filePath(expected)));
        // Whatever was chosen, the proposed folder must exist.
        QVERIFY(QFileInfo(folder).isDir());
    }

    void codePageTextDecodesByteForByte()
    {
        // Every byte alone amid plain text, and all of them in one text.
        QByteArray all;
        QString expected;
        // An int counter is needed: an uchar would wrap from 255 to 0 and the loop would not end.
        for (int byte = 0; byte < 256; ++byte) {
            const QChar character = Cp1252::toUnicode(uchar(byte));
            all += char(byte);
            expected += character;
            // The plain letters on both sides show that a byte is decoded without swallowing or
            // changing its neighbours. The zero byte is covered too, as a QByteArray carries its
            // length.
            QCOMPARE(Cp1252::decode(QByteArray(QByteArray("a") + char(byte) + "z")),
                     QString(QStringLiteral("a") + character + QStringLiteral("z")));
        }
        QCOMPARE(Cp1252::decode(all), expected);
    }

    void passwordsAreHashedSaltedAndVerified()
    {
        const QString hash = PasswordHash::hash(QStringLiteral("Varsity 2024"));
        QVERIFY(PasswordHash::isHash(hash));
        QVERIFY(!hash.contains(QLatin1String("Varsity")));
        // Two hashes of the same password differ, so a password cannot be checked by hashing it
        // again and comparing; verify has to be used.
        QVERIFY(hash != PasswordHash::hash(QStringLiteral("Varsity 2024"))); // salted
        QVERIFY(PasswordHash::verify(hash, QStringLiteral("Varsity 2024")));
        QVERIFY(!PasswordHash::verify(hash, QStringLiteral("varsity 2024")));
        // A stored text that is not a hash never matches, not even the same text, and an empty one
        // does not match an empty password.
        QVERIFY(
            !PasswordHash::verify(QStringLiteral("Varsity 2024"), QStringLiteral("Varsity 2024")));
        QVERIFY(!PasswordHash::verify(QString(), QString()));
    }

    void aPassedDatabasePasswordCheckCountsOnlyForItsOwnHashAndPassword()
    {
        const QString first = PasswordHash::hash(QStringLiteral("Combine"));
        const QString other = PasswordHash::hash(QStringLiteral("Pro Day"));
        QVERIFY(PasswordHash::verifyDatabasePassword(first, QStringLiteral("Combine")));
        // The repeated call must pass like the first. The calls after it mix hashes and passwords
        // that have each passed with their own partner, so an earlier success must not carry over
        // to another pair.
        QVERIFY(PasswordHash::verifyDatabasePassword(first, QStringLiteral("Combine")));
        QVERIFY(!PasswordHash::verifyDatabasePassword(first, QStringLiteral("Pro Day")));
        QVERIFY(!PasswordHash::verifyDatabasePassword(other, QStringLiteral("Combine")));
        QVERIFY(PasswordHash::verifyDatabasePassword(other, QStringLiteral("Pro Day")));
        QVERIFY(!PasswordHash::verifyDatabasePassword(first, QStringLiteral("Pro Day")));
        QVERIFY(!PasswordHash::verifyDatabasePassword(QStringLiteral("Combine"),
                                                      QStringLiteral("Combine")));
    }

    void colourNumbersSplitAndJoin_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<qint64>("number");
        QTest::newRow("black") << 0 << 0 << 0 << qint64(0);
        QTest::newRow("red") << 255 << 0 << 0 << qint64(255);
        QTest::newRow("green") << 0 << 255 << 0 << qint64(65280);
        QTest::newRow("blue") << 0 << 0 << 255 << qint64(16711680);
        QTest::newRow("white") << 255 << 255 << 255 << qint64(16777215);
        // Red is the lowest byte, then green, then blue: 12 + 8704 + 3670016 = 3678732.
        QTest::newRow("mixed") << 12 << 34 << 56 << qint64(12 + 256 * 34 + 65536 * 56);
    }
    void colourNumbersSplitAndJoin()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(qint64, number);
        QCOMPARE(ColourNumber::fromRgb(red, green, blue), number);
        QCOMPARE(ColourNumber::red(number), red);
        QCOMPARE(ColourNumber::green(number), green);
        QCOMPARE(ColourNumber::blue(number), blue);
        QVERIFY(!ColourNumber::isSystemColour(number));
    }

    void systemColourReferencesAreRecognised()
    {
        // The top bit of the 32-bit value marks a system colour and the low part is its index,
        // here 5. The number is held in 64 bits, so it stays positive.
        const qint64 windowBackground = 0x80000005LL;
        QVERIFY(ColourNumber::isSystemColour(windowBackground));
        QCOMPARE(ColourNumber::systemColourIndex(windowBackground), 5);
    }
};

QTEST_GUILESS_MAIN(TestFoundation)
#include "tst_foundation.moc"
