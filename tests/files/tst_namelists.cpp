/*
 * Checks how text becomes a list of names and what loading two list files does to the lists held
 * in the global state. The parsing tests feed bytes from memory straight to the reader, so they
 * need no files. The loading test writes real files in a temporary home, sets the global lists
 * beforehand and compares them after each load. Since that state is shared by the whole process,
 * it is reset after every test.
 */
#include "common/GlobalState.h"
#include "files/NameLists.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// The sample name lists: how a list file is read, and which lists a load
// replaces.
class tst_NameLists : public QObject
{
    Q_OBJECT

private:
    static QStringList readText(const QByteArray &text)
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        return NameLists::read(buffer);
    }

    // The file object closes when this returns, so the text is on disk before a following load
    // reads it.
    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private Q_SLOTS:
    void cleanup() { Global().reset(); }

    void namesAreDelimitedFields_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one a line")
            << QByteArray("Smith\nJones\n") << QStringList{"Smith", "Jones"};
        QTest::newRow("last line without end")
            << QByteArray("Smith\r\nJones") << QStringList{"Smith", "Jones"};
        QTest::newRow("a comma ends a name")
            << QByteArray("Smith,Jones\nBrown") << QStringList{"Smith", "Jones", "Brown"};
        QTest::newRow("quotes are dropped, commas inside kept")
            << QByteArray("\"O'Neil\",\"Smith, Jr\"\n") << QStringList{"O'Neil", "Smith, Jr"};
        QTest::newRow("blanks around a name dropped, inside kept")
            << QByteArray("  Van Noy  ,\t Lee\n") << QStringList{"Van Noy", "Lee"};
        // A line holding only a blank and a quoted empty field give no name either, so just two
        // names remain.
        QTest::newRow("empty lines and fields skipped")
            << QByteArray("\nSmith,,\n \n\"\"\nJones\n") << QStringList{"Smith", "Jones"};
        // The open quote still protects the comma, but not the line end, so Jones stays a separate
        // name.
        QTest::newRow("unclosed quote runs to the line end")
            << QByteArray("\"Smith, Jr\nJones") << QStringList{"Smith, Jr", "Jones"};
        QTest::newRow("utf-8") << QByteArray("Jos\xc3\xa9\n")
                               << QStringList{QString::fromUtf8("Jos\xc3\xa9")};
    }
    void namesAreDelimitedFields()
    {
        QFETCH(QByteArray, text);
        QTEST(readText(text), "names");
    }

    void namesAfterTheTwoHundredthAreDropped()
    {
        QByteArray text;
        for (int i = 1; i <= 250; ++i)
            text += "Name" + QByteArray::number(i) + '\n';
        const QStringList names = readText(text);
        QCOMPARE(names.size(), 200);
        QCOMPARE(names.last(), QStringLiteral("Name200"));
        // The limit counts names, not lines: A and B share one line but take two of the 200
        // places, which leaves 198 for the numbered names.
        QCOMPARE(readText("A,B\n" + text).last(), QStringLiteral("Name198"));
    }

    void aListWhoseFileIsMissingStaysAsItWas()
    {
        TestHome home;
        const QString last = home.file(QStringLiteral("lastnames.txt"));
        const QString first = home.file(QStringLiteral("firstnames.txt"));
        Global().LastNames = QStringList{QStringLiteral("Old")};
        Global().FirstNames = QStringList{QStringLiteral("Older")};
        write(first, "Ann\nBo\n");
        NameLists::load(last, first);
        QCOMPARE(Global().LastNames, QStringList{QStringLiteral("Old")});
        QCOMPARE(Global().FirstNames, (QStringList{"Ann", "Bo"}));
        // Now the other way round: the last names are replaced, while Ann and Bo stay from the
        // first load although their file is gone.
        write(last, "Lee\n");
        QFile::remove(first);
        NameLists::load(last, first);
        QCOMPARE(Global().LastNames, QStringList{QStringLiteral("Lee")});
        QCOMPARE(Global().FirstNames, (QStringList{"Ann", "Bo"}));
    }
};

QTEST_GUILESS_MAIN(tst_NameLists)
#include "tst_namelists.moc"
