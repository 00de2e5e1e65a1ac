/*
 * Drives the demo viewer form through its public setters, list signals and buttons, then checks
 * what the user would see. Each test builds its own prompter and form, so no state carries over
 * between tests. Child widgets are looked up by object name, so renaming one in the form breaks
 * the lookups here. Prompts are read from the fake prompter rather than from a dialog.
 */
#include "files/ui/frmDemo.h"
#include "support/FakePrompter.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Matching is exact, so the leading spaces that indent a topic belong to the text; with no match
// the result is null.
QListWidgetItem *topic(frmDemo &demo, const QString &text)
{
    const auto found = demo.findChild<QListWidget *>("lstDemos")->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Playback is inferred from the buttons: Play disabled and Pause enabled together.
bool playing(frmDemo &demo)
{
    return !demo.findChild<QPushButton *>("cmdPlay")->isEnabled() &&
           demo.findChild<QPushButton *>("cmdPause")->isEnabled();
}

int progress(frmDemo &demo)
{
    return demo.findChild<QProgressBar *>("prgDemo")->value();
}

} // namespace

class tst_frmDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingFromHelpListsTopicsAndWarnsAboutTheMissingDemo();
    void choosingTopics();
    void openingWithoutListOrFileIsNarrowAndQuiet();
};

void tst_frmDemo::openingFromHelpListsTopicsAndWarnsAboutTheMissingDemo()
{
    FakePrompter prompter;
    prompter.scriptAnswer(Prompter::Ok);
    frmDemo demo;
    demo.setDemoPathFileName(frmDemo::demoFolder() + "NewProgram.gif");
    demo.setShowDemoList(true);
    demo.show();

    // Checked straight after show() with no event processing between, so the warning must be
    // raised during show() itself.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("Demo Viewer"));
    QCOMPARE(prompter.shown().first().text,
             "Problem reading demo file \r\n\r\n" + frmDemo::demoFolder() + "NewProgram.gif");
    QCOMPARE(demo.findChild<QListWidget *>("lstDemos")->count(), 37);
    QCOMPARE(demo.width(), 11760 / 15);
    QVERIFY(playing(demo));
    QCOMPARE(progress(demo), 1);
}

void tst_frmDemo::choosingTopics()
{
    FakePrompter prompter;
    frmDemo demo;
    demo.setShowDemoList(true);
    demo.show();
    auto *list = demo.findChild<QListWidget *>("lstDemos");

    // Emits the signal directly, so no mouse event or visible row is needed.
    Q_EMIT list->itemClicked(topic(demo, "    Tools"));
    QCOMPARE(prompter.shown().size(), 0);

    Q_EMIT list->itemClicked(topic(demo, "      Adding Sports"));
    // The prompt count is cumulative: 0 after the first click, 1 here, 2 after the double-click.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(demo.DemoPathFileName(), frmDemo::demoFolder() + "newsport.gif");
    QCOMPARE(progress(demo), 1);
    QVERIFY(!playing(demo));

    Q_EMIT list->itemDoubleClicked(topic(demo, "        Repairing a Database File"));
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(demo.DemoPathFileName(), frmDemo::demoFolder() + "repairdb.gif");
    QCOMPARE(progress(demo), 0);
    QVERIFY(playing(demo));
    // click() does nothing on a disabled button, so the preceding check matters.
    demo.findChild<QPushButton *>("cmdPause")->click();
    QVERIFY(!playing(demo));
}

void tst_frmDemo::openingWithoutListOrFileIsNarrowAndQuiet()
{
    FakePrompter prompter;
    frmDemo demo;
    demo.show();
    QCOMPARE(prompter.shown().size(), 0);
    // 548 with the list off, against 784 when it is shown.
    QCOMPARE(demo.width(), 8220 / 15);
    QCOMPARE(demo.findChild<QListWidget *>("lstDemos")->count(), 0);
}

QTEST_MAIN(tst_frmDemo)
#include "tst_frmdemo.moc"
