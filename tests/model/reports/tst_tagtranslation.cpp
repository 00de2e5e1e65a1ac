/*
 * Checks the steps of TagTranslation one by one and then TranslateFile as a whole. Replacing tags,
 * naming copies and telling formats are tested on plain values without touching the disk. The
 * later tests write a source into a temporary folder, run it for the team, and read back the
 * copies, the messages shown and the number of files left. In those runs the fake prompter both
 * answers the questions about existing copies and records what the user would have seen.
 */
#include "model/reports/TagsFixture.h"

#include "model/reports/TagTranslation.h"
#include "support/FakePrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace TagTranslation;

// Copies of a document per athlete with their log tags filled: which bytes
// are a tag, how the copies are named, and a whole run over the fixture's
// Varsity team (Ann Lee has "Bench Press" 225, Bo Park no entries).
class tst_TagTranslation : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened gives "(missing)", so a failed comparison tells it apart from
    // an empty copy.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Returns nothing because QVERIFY leaves a failed function with a plain return.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void onlyCompleteLogTagsAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        // With its brackets this tag has 2 + 201 + 2 = 205 bytes, the one below 2 + 199 + 2 = 203,
        // the longest that is still replaced.
        const QByteArray unclosed = "[[" + QByteArray(201, 'x') + "]]";
        const QByteArray longest = "[[" + QByteArray(199, 'x') + "]]";
        QTest::newRow("no tag") << QByteArray("Plain {\\b text} [a] ((r)) <<s>>")
                                << QByteArray("Plain {\\b text} [a] ((r)) <<s>>");
        QTest::newRow("one tag") << QByteArray("A [[Bench]] B") << QByteArray("A <Bench> B");
        QTest::newRow("adjacent tags") << QByteArray("[[a]][[b]]") << QByteArray("<a><b>");
        // A single bracket does not start a tag, and the search must still notice the real opener
        // that follows it.
        QTest::newRow("single bracket then tag") << QByteArray("[x[[a]]") << QByteArray("[x<a>");
        QTest::newRow("empty body") << QByteArray("[[]]") << QByteArray("<>");
        QTest::newRow("opener at the end") << QByteArray("ends [[") << QByteArray("ends [[");
        QTest::newRow("lone bracket at the end") << QByteArray("ends [") << QByteArray("ends [");
        QTest::newRow("incomplete at the end") << QByteArray("x [[abc]") << QByteArray("x [[abc]");
        // The ! shows that copying goes on right behind the closer.
        QTest::newRow("longest tag, 203 bytes") << longest + "!"
                                                << "<" + QByteArray(199, 'x') + ">!";
        QTest::newRow("closer beyond 203 bytes") << unclosed << unclosed;
    }
    void onlyCompleteLogTagsAreReplaced()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        // The callback receives the body without its brackets; wrapping it in < > makes visible
        // where a tag was seen and what was passed, even for an empty body.
        const QByteArray out = replaceLogTags(source, [](QByteArrayView body) -> QByteArray {
            return "<" + body.toByteArray() + ">";
        });
        QCOMPARE(out, expected);
    }

    void copiesAreNamedSafely_data()
    {
        QTest::addColumn<QString>("athlete");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three-letter extension") << "Ann Lee"
                                                << "card.rtf"
                                                << "Ann Lee - Week 1.rtf";
        QTest::newRow("four-letter extension keeps its dot") << "Ann Lee"
                                                             << "card.text"
                                                             << "Ann Lee - Week 1.text";
        QTest::newRow("no extension") << "Ann Lee"
                                      << "card"
                                      << "Ann Lee - Week 1";
        // An empty name means refusal: a separator in the athlete's name could lead the copy out
        // of the chosen folder.
        QTest::newRow("slash refused") << "../Ann"
                                       << "card.rtf"
                                       << "";
        QTest::newRow("backslash refused") << "Ann\\Lee"
                                           << "card.rtf"
                                           << "";
        // Two dots are refused even without a separator beside them.
        QTest::newRow("two dots refused") << "Ann..Lee"
                                          << "card.rtf"
                                          << "";
        QTest::newRow("control character refused") << "Ann\nLee"
                                                   << "card.rtf"
                                                   << "";
    }
    void copiesAreNamedSafely()
    {
        QFETCH(QString, athlete);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(copyName(athlete, QStringLiteral("Week 1"), source), expected);
    }

    void formatsAreTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi [[a]]}") << int(Format::RichText);
        // Tab, line ends and form feed are control characters that plain text may contain.
        QTest::newRow("text") << QByteArray("a\tb\r\nc\f") << int(Format::PlainText);
        QTest::newRow("utf-8 text")
            << QByteArray("Gr\xc3\xbc\xc3\x9f [[a]]") << int(Format::PlainText);
        // The length is given because the bytes include zeros, at which a QByteArray made from a
        // bare C string would end.
        QTest::newRow("older word-processor file")
            << QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0", 10) << int(Format::Unsupported);
        QTest::newRow("zipped document")
            << QByteArray("PK\x03\x04\x14\0", 6) << int(Format::Unsupported);
    }
    void formatsAreTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QCOMPARE(int(formatOf(bytes)), format);
    }

    void rtfDocumentGivesOneCopyPerAthlete()
    {
        TagsFixture f;
        FakePrompter prompter;
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("card.rtf"));
        // Only the log tags are to be filled; the special and the ranking tag must come through
        // unchanged. Curl is not a known log, so its not-found text goes into the copy and the run
        // continues.
        write(source, "{\\rtf1\\ansi <<FirstName>>: [[Bench Press]] ((Dash Score)) "
                      "[[Bench Press,!E]] [[Curl]]}");
        TranslateFile(source, dir.path(), f.varsity, f.weekly, prompter);
        // The one message is the closing one: without existing copies there is nothing to ask.
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().text, QStringLiteral("File has been translated."));
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Translate File"));

        const QString ann = dir.filePath(QStringLiteral("Ann Lee - Weekly Card.rtf"));
        QCOMPARE(read(ann), QByteArray("{\\rtf1\\ansi <<FirstName>>: 225 ((Dash Score)) "
                                       "5/1/2024 200\\line 5/8/2024 225 "
                                       "[[Curl log not found]]}"));
        // The mask keeps the read, write and execute bits of owner, user, group and others. The
        // copy must be open to its owner alone; Qt reports the current user's rights separately,
        // hence the User flags.
        QCOMPARE(QFile::permissions(ann) & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
        // Bo has no entries, so both Bench Press tags become a question mark, but he still gets a
        // copy.
        QCOMPARE(read(dir.filePath(QStringLiteral("Bo Park - Weekly Card.rtf"))),
                 QByteArray("{\\rtf1\\ansi <<FirstName>>: ? ((Dash Score)) ? "
                            "[[Curl log not found]]}"));
        // The source and one copy for each of the two athletes, with no temporary file left over.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    void existingCopiesAreReplacedOnlyWhenTheUserSaysSo()
    {
        TagsFixture f;
        FakePrompter prompter;
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("card.txt"));
        write(source, "Bench [[Bench Press]]\n");
        const QString ann = dir.filePath(QStringLiteral("Ann Lee - Weekly Card.txt"));
        const QString bo = dir.filePath(QStringLiteral("Bo Park - Weekly Card.txt"));
        // Longer than the new contents, so that bytes left over from the old copy would show.
        const QByteArray old = "an older and much longer copy that must not leave bytes behind";
        write(ann, old);
        write(bo, old);
        // Answers are used in the order of the questions: No for Ann, then Yes for Bo.
        prompter.scriptAnswer(Prompter::No);
        prompter.scriptAnswer(Prompter::Yes);
        TranslateFile(source, dir.path(), f.varsity, f.weekly, prompter);
        // Two questions and the closing message; a No skips one copy but does not end the run.
        QCOMPARE(prompter.shown().size(), 3);
        QCOMPARE(
            prompter.shown().at(0).text,
            QStringLiteral("\"Ann Lee - Weekly Card.txt\" already exists.\r\n\r\nReplace it?"));
        QCOMPARE(read(ann), old);
        QCOMPARE(read(bo), QByteArray("Bench ?\n"));

        // Cancel stops the run before the next copy.
        prompter.clear();
        // Ann's old copy still exists and brings up the question, while Bo's is removed so that a
        // new one would prove that the run went on after Cancel.
        QFile::remove(bo);
        prompter.scriptAnswer(Prompter::Cancel);
        TranslateFile(source, dir.path(), f.varsity, f.weekly, prompter);
        // Just the question: a cancelled run does not report the file as translated.
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(!QFile::exists(bo));
    }

    void refusedRunsWriteNothing_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("message");
        // The length of 21 is 4 bytes, the 15 of the tag and 2 zeros. The valid tag inside must
        // not get the file translated.
        QTest::newRow("older word-processor file")
            << "card.doc" << QByteArray("\xd0\xcf\x11\xe0[[Bench Press]]\0\0", 21) << "Lee"
            << "\"card.doc\" is not a plain text or RTF document";
        // Ann's name alone is bad, yet the whole run is refused, so Bo gets no copy either.
        QTest::newRow("athlete name with a path")
            << "card.txt" << QByteArray("[[Bench Press]]") << "../../Lee"
            << "The copy for Ann ../../Lee cannot be named";
        // An empty source name stands for a file that is never written; the test then points to
        // gone.txt.
        QTest::newRow("missing source") << "" << QByteArray() << "Lee"
                                        << "Source file could not be found.";
    }
    void refusedRunsWriteNothing()
    {
        QFETCH(QString, sourceName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, lastName);
        QFETCH(QString, message);
        TagsFixture f;
        FakePrompter prompter;
        QTemporaryDir dir;
        const QString source =
            dir.filePath(sourceName.isEmpty() ? QStringLiteral("gone.txt") : sourceName);
        if (!sourceName.isEmpty())
            write(source, bytes);
        f.ann().Edit({.LastName = lastName});
        TranslateFile(source, dir.path(), f.varsity, f.weekly, prompter);
        QCOMPARE(prompter.shown().size(), 1);
        // Only the start of the message is compared, so the rows need not give its full wording.
        QVERIFY2(prompter.shown().last().text.startsWith(message),
                 qPrintable(prompter.shown().last().text));
        // Only the source may be in the folder, or nothing at all where none was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), sourceName.isEmpty() ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(tst_TagTranslation)
#include "tst_tagtranslation.moc"
