#include "mainwindow/FilledWindow.h"

#include "commands/TreeClipboard.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "support/EventCount.h"
#include "support/OtherProgram.h"

#include <QCursor>
#include <QProgressDialog>

using Window = FilledWindow;

// Copies and deletes of programs, sports, teams, a team's athletes, log and
// ranking groups and single log and ranking templates through the real main
// window's tree: each shows the progress dialog, counting as it goes, with the
// hourglass, and the window takes no input meanwhile, until the change is
// committed.
class tst_CascadeProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        TreeClipboard::clear();
        Global().reset();
    }
    void copiesAndDeletesCountUnderTheProgressDialog_data();
    void copiesAndDeletesCountUnderTheProgressDialog();
    void aCommitHeldOffKeepsTheWindowPaintingAndFailsAfterTheDialog();
    void aLogGroupOrTemplateKeptShowsItsReasonAfterTheDialog_data();
    void aLogGroupOrTemplateKeptShowsItsReasonAfterTheDialog();
};

namespace {

// What the window shows each time the work lets it paint.
struct Seen
{
    QString caption;
    int value;
    int maximum;
    bool modal;
    bool hourglass;
    bool pressTaken; // a click on the tree meanwhile reached it
};

} // namespace

void tst_CascadeProgress::copiesAndDeletesCountUnderTheProgressDialog_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("pasteOn"); // empty: the item deletes
    QTest::addColumn<QByteArray>("pasteItem");
    QTest::addColumn<int>("answers"); // Yes to each question
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maximum");
    // Copies count the athletes; deletes of a sport or program its log,
    // ranking and report templates (2 + 1 + 1) and then its teams (2), of a
    // team its athletes.
    QTest::newRow("copy a team") << "varsity" << QByteArray("mnuTeamsCopyTeam") << "teams"
                                 << QByteArray("mnuTeamsList2") << 2 << "Copying Varsity..." << 2;
    QTest::newRow("copy a sport") << "sport" << QByteArray("mnuSportsList2") << "program"
                                  << QByteArray("mnuProgramsList7") << 0 << "Copying Football..."
                                  << 3;
    QTest::newRow("copy a program")
        << "program" << QByteArray("mnuProgramsList2") << "root" << QByteArray("mnuRootList2") << 0
        << "Copying North High..." << 3;
    QTest::newRow("delete a team") << "varsity" << QByteArray("mnuTeamsDeleteTeam") << ""
                                   << QByteArray() << 1 << "Deleting Varsity..." << 2;
    QTest::newRow("delete a sport") << "sport" << QByteArray("mnuSportsList4") << "" << QByteArray()
                                    << 1 << "Deleting Football..." << 6;
    QTest::newRow("delete a program") << "program" << QByteArray("mnuProgramsList4") << ""
                                      << QByteArray() << 1 << "Deleting North High..." << 6;
    QTest::newRow("delete all athletes")
        << "athletes" << QByteArray("mnuTeamsDeleteAllAthletes") << "" << QByteArray() << 1
        << "Deleting the athletes of Varsity..." << 2;
    // Asked too whether to delete a group that teams use; counts its templates.
    QTest::newRow("delete a ranking group")
        << "combine" << QByteArray("mnuRankingDeleteRanking") << "" << QByteArray() << 2
        << "Deleting Combine..." << 1;
    // A log group goes once it holds no results: the check of every
    // athlete's sheets shows under the dialog too.
    QTest::newRow("delete a log group")
        << "strength" << QByteArray("mnuLogsDeleteLog") << "" << QByteArray() << 2
        << "Deleting Strength..." << 2;
    // So does a log template that holds no results and that no ranking
    // template draws on.
    QTest::newRow("delete a log template")
        << "squat" << QByteArray("mnuSkillsDeleteSkill") << "" << QByteArray() << 1
        << "Deleting Squat..." << 1;
    QTest::newRow("delete a ranking template")
        << "power" << QByteArray("mnuComponentsDeleteComponent") << "" << QByteArray() << 2
        << "Deleting Power Index..." << 1;
}

void tst_CascadeProgress::copiesAndDeletesCountUnderTheProgressDialog()
{
    QFETCH(QString, node);
    QFETCH(QByteArray, item);
    QFETCH(QString, pasteOn);
    QFETCH(QByteArray, pasteItem);
    QFETCH(int, answers);
    QFETCH(QString, caption);
    QFETCH(int, maximum);
    Window w;
    if (node == QLatin1String("strength"))
        Global().CurrentDatabase->execute(QStringLiteral("DELETE FROM History"));
    QString key = w.nodeKey(node);
    if (node == QLatin1String("squat")) {
        // A new template of Strength, with a sheet in every book of it.
        SkillClass &squat = w.f.strength->Skills().Add(QStringLiteral("Squat"), 0);
        for (const AthleteClass &athlete : w.f.varsity->Athletes())
            for (BookClass &book : athlete.Books())
                if (book.Log == w.f.strength)
                    book.Sheets().Add(squat, 0);
        key = squat.Node;
    }
    for (int i = 0; i < answers; ++i)
        w.prompter.scriptAnswer(Prompter::Yes);
    if (!pasteOn.isEmpty())
        w.chooseFromPopup(key, item.constData());
    // A click on the tree's root goes through the window system, as the
    // user's would.
    QWidget &tree = *w.window.tvwPI()->viewport();
    const QPoint rootAt = tree.mapTo(&w.window, w.centreOf(Programs::RootNodeKey));
    const auto click = [&w, rootAt] {
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, rootAt);
    };
    EventCount presses(tree, QEvent::MouseButtonPress);

    // Whenever the work lets the window paint, what it shows; the first time,
    // the click.
    QList<Seen> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar"));
        if (!dialog || !dialog->isVisible())
            return;
        const int before = presses.count;
        if (seen.isEmpty())
            click();
        const QCursor *cursor = QApplication::overrideCursor();
        seen.append({dialog->labelText(), dialog->value(), dialog->maximum(), dialog->isModal(),
                     cursor && cursor->shape() == Qt::WaitCursor, presses.count != before});
    });
    watch.start(0);
    if (pasteOn.isEmpty())
        w.chooseFromPopup(key, item.constData());
    else
        w.chooseFromPopup(w.nodeKey(pasteOn), pasteItem.constData());
    watch.stop();

    QVERIFY(!seen.isEmpty());
    for (const Seen &s : seen) {
        QCOMPARE(s.caption, caption);
        QCOMPARE(s.maximum, maximum);
        QVERIFY(s.modal && s.hourglass && !s.pressTaken);
    }
    // Counted as it went.
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](const Seen &s) { return s.value > 0; }));
    QVERIFY(!w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar")));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.prompter.shown().size(), answers);
    // The same click once the work is done reaches the tree.
    const int before = presses.count;
    click();
    QCOMPARE(presses.count, before + 1);
}

void tst_CascadeProgress::aCommitHeldOffKeepsTheWindowPaintingAndFailsAfterTheDialog()
{
    // Another program reads the file: the delete's commit waits for it, in
    // vain, and the delete is taken back.
    Window w;
    w.prompter.scriptAnswer(Prompter::Yes);
    const QString path = Global().CurrentDatabase->path();
    OtherProgram reader(path);
    OtherProgram probe(path);
    reader.hold(OtherProgram::Hold::Read);
    bool paintedWhileWaiting = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar"));
        if (dialog && dialog->isVisible() && probe.seesCommitWaiting())
            paintedWhileWaiting = true;
    });
    bool dialogUpAtError = true;
    w.prompter.whileShown = [&w, &dialogUpAtError](const FakePrompter::Shown &shown) {
        if (shown.kind != QLatin1String("question"))
            dialogUpAtError =
                w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar")) ||
                QApplication::overrideCursor();
    };
    const QString key = w.f.sport->Key;
    const QString node = w.f.sport->Node;
    watch.start(0);
    w.chooseFromPopup(node, "mnuSportsList4");
    watch.stop();

    QVERIFY(paintedWhileWaiting);
    QCOMPARE(w.prompter.shown().size(), 2);
    QCOMPARE(w.prompter.shown().last().kind, QStringLiteral("error"));
    QVERIFY(!dialogUpAtError);
    QVERIFY(w.f.program->Sports().contains(key));
    QVERIFY(w.node(node));
}

void tst_CascadeProgress::aLogGroupOrTemplateKeptShowsItsReasonAfterTheDialog_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("answers"); // Yes to each question
    QTest::addColumn<QString>("reason");
    QTest::newRow("a log group holding results")
        << "strength" << QByteArray("mnuLogsDeleteLog") << 2 << "contain data";
    QTest::newRow("a log template a ranking template draws on")
        << "bench" << QByteArray("mnuSkillsDeleteSkill") << 1 << "used as a component";
}

void tst_CascadeProgress::aLogGroupOrTemplateKeptShowsItsReasonAfterTheDialog()
{
    QFETCH(QString, node);
    QFETCH(QByteArray, item);
    QFETCH(int, answers);
    QFETCH(QString, reason);
    Window w;
    for (int i = 0; i < answers; ++i)
        w.prompter.scriptAnswer(Prompter::Yes);
    bool dialogUpAtReason = true;
    w.prompter.whileShown = [&w, &dialogUpAtReason](const FakePrompter::Shown &shown) {
        if (shown.kind == QLatin1String("information"))
            dialogUpAtReason =
                w.window.findChild<QProgressDialog *>(QStringLiteral("frmProgressBar")) ||
                QApplication::overrideCursor();
    };
    const QString key = w.nodeKey(node);
    const QList<int> rows = FilledFixture::logRowCounts();
    w.chooseFromPopup(key, item.constData());

    QCOMPARE(w.prompter.shown().size(), answers + 1);
    QVERIFY(w.prompter.shown().last().text.contains(reason));
    QVERIFY(!dialogUpAtReason);
    QVERIFY(w.node(key));
    QCOMPARE(FilledFixture::logRowCounts(), rows);
}

QTEST_MAIN(tst_CascadeProgress)
#include "tst_cascadeprogress.moc"
