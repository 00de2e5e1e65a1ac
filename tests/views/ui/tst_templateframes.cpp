/*
 * Fills the log template and ranking template frames from model objects and reads the result back
 * from the child widgets by object name. The helpers turn labels, colour swatches and radio groups
 * into values that compare easily, a whole radio group becoming one short string. The same frame
 * is filled several times in a test, because what an earlier fill left behind matters. A last
 * data-driven test clicks the buttons of both frames and watches the signals of their common base,
 * TemplateFrame.
 */
#include "model/rankings/RankingsFixture.h"

#include "support/WindowGrabs.h"
#include "views/LogTemplateView.h"
#include "views/RankingTemplateView.h"
#include "views/ui/LogTemplateFrame.h"
#include "views/ui/RankingTemplateFrame.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

// The frames of one log template and one ranking template: what they show
// after a fill, which option of each group is chosen and which are greyed, and
// the commands their buttons ask for.
class TestTemplateFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<RankingsFixture> f;

    // Looks up a child by type and object name at any depth. A missing one ends the whole run
    // through qFatal with the name in the message, so callers can use the result without a null
    // check.
    template <typename T> static T *child(QWidget &frame, const char *name)
    {
        T *found = frame.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    static QString text(QWidget &frame, const char *name)
    {
        return child<QLabel>(frame, name)->text();
    }
    // A swatch shows its colour as the window colour of its palette, so that is where it is read.
    static QColor swatch(QWidget &frame, const char *name)
    {
        return child<QFrame>(frame, name)->palette().color(QPalette::Window);
    }
    // "c" for the chosen option, "g" for a greyed one, "-" for one neither
    // chosen nor greyed.
    static QString options(QWidget &frame, const QStringList &names)
    {
        QString states;
        for (const QString &name : names) {
            const QRadioButton *button = child<QRadioButton>(frame, qPrintable(name));
            // Chosen is tested before greyed, so a chosen option gives c whether or not it is
            // enabled. The letters follow the order of names: "gc" means the first is greyed and
            // the second chosen.
            states += button->isChecked()   ? QLatin1Char('c')
                      : button->isEnabled() ? QLatin1Char('-')
                                            : QLatin1Char('g');
        }
        return states;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<RankingsFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed before the global state is reset, so its destructor still sees
        // that state.
        f.reset();
        Global().reset();
    }

    void logTemplateFrameShowsTheTemplate()
    {
        LogTemplateFrame frame;
        QCOMPARE(frame.objectName(), QStringLiteral("fraLogTemplate"));
        const QStringList direction{"optMoreIsBetter", "optLessIsBetter"};
        // Even before the first fill this frame has a direction chosen, unlike the ranking frame,
        // which starts with nothing chosen.
        QCOMPARE(options(frame, direction), QStringLiteral("cg"));

        // The colours are numbers with red in the lowest byte: 255 is red, 65280 (255 * 256) is
        // green and 16711680 (255 * 65536) is blue, as the swatches below confirm.
        f->dash->Edit({.LineColor = 255,
                       .TeamAvgLineColor = 65280,
                       .PositionAvgLineColor = 16711680,
                       .PositionList = QStringLiteral("Quarterback,Receiver")});
        frame.fill(LogTemplateView(*f->sport, *f->dash));
        // Takes the frame's own size hint, but at least 540 by 520.
        frame.resize(frame.sizeHint().expandedTo(QSize(540, 520)));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.title(), QStringLiteral("Football Log Template - 40-Yard Dash"));
        QCOMPARE(text(frame, "Label1"), QStringLiteral("Log Template Name"));
        QCOMPARE(text(frame, "lblSkillDescription"), QStringLiteral("40-Yard Dash"));
        QCOMPARE(options(frame, direction), QStringLiteral("gc"));
        QCOMPARE(swatch(frame, "pctLineColor"), QColor(255, 0, 0));
        QCOMPARE(swatch(frame, "pctTeamAvgLineColor"), QColor(0, 255, 0));
        QCOMPARE(swatch(frame, "pctPositionAvgLineColor"), QColor(0, 0, 255));
        // Stored with a bare comma, shown with a comma and a blank.
        QCOMPARE(text(frame, "lblSkillPositions"), QStringLiteral("Quarterback, Receiver"));
        WindowGrabs::save(frame, QStringLiteral("log-template"));

        // The same frame is filled again, so the direction must switch back and the dash's
        // positions must give way to the bench's.
        frame.fill(LogTemplateView(*f->sport, *f->bench));
        QCOMPARE(options(frame, direction), QStringLiteral("cg"));
        QCOMPARE(text(frame, "lblSkillPositions"), QStringLiteral("All Positions"));
        // Another direction leaves the choice as the last fill left it.
        f->dash->Edit({.ImprovementDirection = 0});
        // The dash gave "gc" in its first fill. With direction 0 the frame keeps "cg" from the
        // bench's fill, so the result depends on what was shown before.
        frame.fill(LogTemplateView(*f->sport, *f->dash));
        QCOMPARE(options(frame, direction), QStringLiteral("cg"));
    }

    void rankingTemplateFrameShowsTheStoredChoices()
    {
        RankingTemplateFrame frame;
        QCOMPARE(frame.objectName(), QStringLiteral("fraRankingTemplate"));
        const QStringList calculation{"optCalculateSum", "optCalculateAverage",
                                      "optCalculateFormula"};
        const QStringList rounding{"optRoundNone", "optRoundNearest", "optRoundUp", "optRoundDown"};
        const QStringList order{"optHighToLow", "optLowToHigh"};
        const QStringList ties{"optBump", "optNoBump"};
        // No calculation is chosen or enabled until a template is filled in.
        QCOMPARE(options(frame, calculation), QStringLiteral("ggg"));

        // Every choice here differs from the first option of its group, so a frame that simply
        // picked the first would fail. Sort 2 means low to high, and tie 2 means tied places are
        // not bumped.
        f->power->Edit({.CalculationType = ComponentClass::FormulaCalculation,
                        .Formula = QStringLiteral("row1+row2*2"),
                        .ResultSort = 2,
                        .ResultTie = 2,
                        .ResultDecimalPlaces = 1,
                        .ResultRoundingType = ComponentClass::Up,
                        .ResultRoundingMultiple = 0.5f,
                        .PositionActive = QStringLiteral("Quarterback,Receiver")});
        frame.fill(RankingTemplateView(*f->sport, *f->power));
        frame.resize(frame.sizeHint().expandedTo(QSize(560, 560)));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.title(), QStringLiteral("Football Ranking Template - Power Index"));
        QCOMPARE(text(frame, "lblRankingLabels0"), QStringLiteral("Ranking Template Name"));
        QCOMPARE(text(frame, "lblRankingLabels14"),
                 QStringLiteral("Don't bump tied places (example: 1 2 3 3 3 4 5 6)"));
        QCOMPARE(text(frame, "lblComponentName"), QStringLiteral("Power Index"));
        QCOMPARE(options(frame, calculation), QStringLiteral("ggc"));
        // Rounding up is the third of the four options, so only the third letter is c.
        QCOMPARE(options(frame, rounding), QStringLiteral("ggcg"));
        QCOMPARE(options(frame, order), QStringLiteral("gc"));
        QCOMPARE(options(frame, ties), QStringLiteral("gc"));
        QCOMPARE(text(frame, "lblComponentFormula"), QStringLiteral("row1+row2*2"));
        QCOMPARE(text(frame, "lblDecimalPlaces"), QStringLiteral("1"));
        QCOMPARE(text(frame, "lblRoundingMultiple"), QStringLiteral("0.5"));
        QCOMPARE(text(frame, "lblComponentPositions"), QStringLiteral("Quarterback, Receiver"));
        // The grid is as high as its heading row and the two rows with a source.
        auto *grid = child<QTableView>(frame, "flxRankings");
        // A heading of 500 and two rows of 370 make 1240; the integer division by 15 gives 82
        // pixels, to which the frame's border is added above and below.
        QCOMPARE(grid->height(), (500 + 2 * 370) / 15 + 2 * grid->frameWidth());
        WindowGrabs::save(frame, QStringLiteral("ranking-template"));

        // The next template shows only its own choices.
        f->power->Edit({.CalculationType = ComponentClass::SumOfRows,
                        .ResultSort = 1,
                        .ResultTie = 1,
                        .ResultRoundingType = ComponentClass::NoRounding});
        // Filled into the same frame, so the options chosen before must be cleared and greyed as
        // the first of each group is chosen.
        frame.fill(RankingTemplateView(*f->sport, *f->power));
        QCOMPARE(options(frame, calculation), QStringLiteral("cgg"));
        QCOMPARE(options(frame, rounding), QStringLiteral("cggg"));
        QCOMPARE(options(frame, order), QStringLiteral("cg"));
        QCOMPARE(options(frame, ties), QStringLiteral("cg"));
        // A code no option stands for chooses none.
        f->power->Edit({.ResultSort = 0});
        // Unlike the direction in the log frame, an unknown sort code clears the group instead of
        // keeping the last choice.
        frame.fill(RankingTemplateView(*f->sport, *f->power));
        QCOMPARE(options(frame, order), QStringLiteral("gg"));
    }

    void buttonsAskForTheirCommands_data()
    {
        // Chooses the frame to build: true for the log template frame, false for the ranking
        // template frame. The names must stand in the order new, delete, edit, print, since the
        // test matches them to captions and signals by index.
        QTest::addColumn<bool>("log");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("log template")
            << true
            << QStringList{"cmdNewLogTemplate", "cmdDeleteSkill", "cmdEditSkill", "cmdPrintSkill"};
        QTest::newRow("ranking template")
            << false
            << QStringList{"cmdNewRankingTemplate", "cmdDeleteComponent", "cmdEditComponent",
                           "cmdPrintComponent"};
    }
    void buttonsAskForTheirCommands()
    {
        QFETCH(bool, log);
        QFETCH(QStringList, names);
        // Held as the base class, whose four signals both frames share, so one loop serves both.
        std::unique_ptr<TemplateFrame> frame;
        if (log)
            frame = std::make_unique<LogTemplateFrame>();
        else
            frame = std::make_unique<RankingTemplateFrame>();
        // The spies must be connected before the first click, since a spy counts only what is
        // emitted after it was made.
        QSignalSpy newSpy(frame.get(), &TemplateFrame::newTemplateRequested);
        QSignalSpy deleteSpy(frame.get(), &TemplateFrame::deleteTemplateRequested);
        QSignalSpy editSpy(frame.get(), &TemplateFrame::editTemplateRequested);
        QSignalSpy printSpy(frame.get(), &TemplateFrame::printRequested);
        const QSignalSpy *spies[] = {&newSpy, &deleteSpy, &editSpy, &printSpy};
        const QStringList captions{"New Template...", "Delete Template...", "Edit Template...",
                                   "Print"};
        // Each button is clicked once, and after each click all four counts are checked. After the
        // second click (i = 1) they must be 1, 1, 0, 0, so a button that emits a wrong signal, or
        // its own twice, is caught at once.
        for (int i = 0; i < 4; ++i) {
            QPushButton *button = child<QPushButton>(*frame, qPrintable(names.at(i)));
            QCOMPARE(button->text(), captions.at(i));
            button->click();
            for (int k = 0; k < 4; ++k)
                QCOMPARE(spies[k]->count(), k <= i ? 1 : 0);
        }
    }
};

// The frames are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(TestTemplateFrames)
#include "tst_templateframes.moc"
