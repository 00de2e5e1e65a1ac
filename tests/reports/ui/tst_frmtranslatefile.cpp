/*
 * Takes the translate window from empty boxes to finished files on disk, with two callbacks in
 * place of the file dialogs and FakePrompter collecting the messages. The clicks run in a fixed
 * order, as each step builds on the boxes filled before it: a refused attempt, the source, the
 * folder, then the translation.
 */
#include "model/reports/TagsFixture.h"

#include "reports/ui/frmTranslateFile.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The "TranslateFile" window: the source file and destination folder chosen
// through its Browse buttons, and Translate File on the current team.
class tst_frmTranslateFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translatesTheChosenFileIntoTheChosenFolder()
    {
        TagsFixture f;
        FakePrompter prompter;
        // The window is built without arguments, so the team and the template have to be set here
        // first.
        Global().CurrentTeam = f.varsity;
        Global().CurrentWorkout = f.weekly;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        const QString source = dir.filePath(QStringLiteral("card.txt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bench: [[Bench Press]]\n");
        file.close();

        frmTranslateFile window;
        window.chooseSource = [&](QWidget *) { return source; };
        window.chooseFolder = [&](QWidget *) { return dir.filePath(QStringLiteral("out")); };
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("TranslateFile"));
        // Nothing chosen yet.
        DialogDriver::click(window, "cmdConvertFile");
        QCOMPARE(prompter.shown().last().text, QStringLiteral("Invalid source file name."));
        QCOMPARE(prompter.shown().last().title, QStringLiteral("Convert File"));

        DialogDriver::click(window, "cmdBrowseSource");
        auto *sourceBox = window.findChild<QLineEdit *>(QStringLiteral("txtSourceFile"));
        auto *folderBox = window.findChild<QLineEdit *>(QStringLiteral("txtDestinationFile"));
        QCOMPARE(sourceBox->text(), QStringLiteral("card.txt"));
        // Choosing the source also fills in its own folder as the destination, until the second
        // Browse replaces it.
        QCOMPARE(QDir::fromNativeSeparators(folderBox->text()), dir.path());
        DialogDriver::click(window, "cmdBrowseDestination");
        QCOMPARE(QDir::fromNativeSeparators(folderBox->text()),
                 dir.filePath(QStringLiteral("out")));
        WindowGrabs::save(window, QStringLiteral("translate-file"));

        DialogDriver::click(window, "cmdConvertFile");
        QCOMPARE(prompter.shown().last().text, QStringLiteral("File has been translated."));
        // The output name joins the player's name and the template's name.
        QFile ann(dir.filePath(QStringLiteral("out/Ann Lee - Weekly Card.txt")));
        QVERIFY(ann.open(QIODevice::ReadOnly));
        // The tag gives way to this player's value, 225, and the text around it stays.
        QCOMPARE(ann.readAll(), QByteArray("Bench: 225\n"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out/Bo Park - Weekly Card.txt"))));
        // The source's folder was the first destination offered, so a stale one would leave a file
        // here.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Ann Lee - Weekly Card.txt"))));
        DialogDriver::click(window, "cmdDone");
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(tst_frmTranslateFile)
#include "tst_frmtranslatefile.moc"
