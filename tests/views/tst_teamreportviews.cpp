#include "ViewGridTable.h"
#include "model/reports/ReportsFixture.h"

#include "views/TeamReportView.h"
#include "views/TeamReportsFolderView.h"

#include <QTest>

#include <memory>

using ViewGridTable::columns;
using ViewGridTable::mergedSpans;
using ViewGridTable::rowHeights;
using ViewGridTable::rows;

// What a team's "Reports" folder and one team report show of the model: the
// thumbnails in name order, the Log Data grid with the newest values, and the
// work lists handed to the renderer.
class TestTeamReportViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportsFixture> f;

    // Gives every athlete of the team a card of the report, as assigning does.
    void assign(WorkoutClass &workout, const TeamClass &team)
    {
        for (AthleteClass &athlete : team.Athletes())
            athlete.Cards().Add(workout, 0);
    }
    QList<const AthleteClass *> athletes() const
    {
        QList<const AthleteClass *> all;
        for (const AthleteClass &athlete : f->varsity->Athletes())
            all << &athlete;
        return all;
    }
    int annID() const { return f->ann().ID; }
    int boID() const { return f->varsity->Athletes().Item(2)->ID; }

private Q_SLOTS:
    void init() { f = std::make_unique<ReportsFixture>(); }
    void cleanup() { f.reset(); }

    // Three reports named out of order show as Alpha, Mid, Zeta, each keeping
    // its own ID; the entries of each report stay together in that order.
    void folderShowsTheFirstAthletesReportsInNameOrder()
    {
        WorkoutClass &zeta = f->sport->Workouts().Add(QStringLiteral("Zeta"), 0);
        WorkoutClass &alpha = f->sport->Workouts().Add(QStringLiteral("Alpha"), 0);
        WorkoutClass &mid = f->sport->Workouts().Add(QStringLiteral("Mid"), 0);
        for (WorkoutClass *w : {&zeta, &alpha, &mid})
            assign(*w, *f->varsity);

        const TeamReportsFolderView view = BuildTeamReportsFolderView(*f->sport, *f->varsity);
        QCOMPARE(view.caption, QStringLiteral("Varsity Football Reports"));
        const QList<TeamReportThumbnail> expected = {{alpha.ID, QStringLiteral("Alpha")},
                                                     {mid.ID, QStringLiteral("Mid")},
                                                     {zeta.ID, QStringLiteral("Zeta")}};
        QCOMPARE(view.thumbnails, expected);
        QCOMPARE(view.athleteIDs, QList<int>({annID(), boID(), annID(), boID(), annID(), boID()}));
        QCOMPARE(view.workoutIDs,
                 QList<int>({alpha.ID, alpha.ID, mid.ID, mid.ID, zeta.ID, zeta.ID}));
    }

    // A report held only by a later athlete has no thumbnail and no entry,
    // so that every drawn report lands in its own thumbnail.
    void folderLeavesOutReportsTheFirstAthleteLacks()
    {
        WorkoutClass &extra = f->sport->Workouts().Add(QStringLiteral("Extra"), 0);
        assign(*f->weekly, *f->varsity);
        f->varsity->Athletes().Item(2)->Cards().Add(extra, 0);
        const TeamReportsFolderView view = BuildTeamReportsFolderView(*f->sport, *f->varsity);
        QCOMPARE(view.thumbnails.size(), 1);
        QVERIFY(!view.workoutIDs.contains(extra.ID));
    }

    void folderWithoutReportsOrAthletesIsEmpty()
    {
        QVERIFY(BuildTeamReportsFolderView(*f->sport, *f->varsity).thumbnails.isEmpty());
        const TeamReportsFolderView jv = BuildTeamReportsFolderView(*f->sport, *f->jv);
        QCOMPARE(jv.caption, QStringLiteral("JV Football Reports"));
        QVERIFY(jv.thumbnails.isEmpty() && jv.athleteIDs.isEmpty());
    }

    // The newest row of each log template the report names, in the order of
    // first mention: of two rows on one day the later one; a flagged row
    // counts; an athlete without a row shows "0" and no date.
    void logDataShowsEachAthletesNewestValues()
    {
        assign(*f->weekly, *f->varsity);
        SheetClass &annBench = f->annSheet(*f->bench);
        annBench.AddTargetToHistory(180, false, false, QDate(2026, 1, 5));
        annBench.AddTargetToHistory(200, false, false, QDate(2026, 2, 7));
        annBench.AddTargetToHistory2(205.5f, QDate(2026, 2, 7));
        f->annSheet(*f->dash).AddTargetToHistory(4.8f, true, true, QDate(2026, 3, 1));

        const TeamReportView view =
            BuildTeamReportView(*f->sport, *f->varsity, *f->weekly, athletes(), 10);
        QCOMPARE(view.caption, QStringLiteral("Varsity Football Reports - Weekly Card"));
        const QString dash = QString::number(f->dash->ID);
        const QString bench = QString::number(f->bench->ID);
        QCOMPARE(rows(view.logData),
                 QStringList({
                     "Name | 40-Yard Dash | 40-Yard Dash | Bench Press | Bench Press",
                     "Name | Mark | Date | Mark | Date",
                     " | " + dash + " | " + dash + " | " + bench + " | " + bench,
                     "Ann Lee | 4.8 | 3/1/26 | 205.5 | 2/7/26",
                     "Bo Park | 0 |  | 0 | ",
                 }));
        QCOMPARE(columns(view.logData),
                 QStringList({"Name, 2000, L, 23000, merged", "40-Yard Dash, 900, C, 11000",
                              "40-Yard Dash, 1000, C, 11200", "Bench Press, 900, C, 11000",
                              "Bench Press, 1000, C, 11200"}));
        QCOMPARE(rowHeights(view.logData).mid(0, 3), QList<int>({225, 225, 0}));
        QVERIFY(mergedSpans(view.logData).contains(QStringLiteral("row 0: 1-2")));
        QCOMPARE(view.logData.fixedRows(), 3);
        QCOMPARE(view.logData.fixedColumns(), 1);
        QCOMPARE(view.logData.rowData(3).toInt(), annID());
        QCOMPARE(view.logData.rowData(4).toInt(), boID());
        QCOMPARE(view.athleteIDs, QList<int>({annID(), boID()}));
        QCOMPARE(view.workoutIDs, QList<int>({f->weekly->ID, f->weekly->ID}));
    }

    // The work list holds one entry per card of the report, so an athlete
    // without the report is not drawn as an empty entry; the athlete still has
    // a row of the grid, and the order is the selection's.
    void workListHasAnEntryPerCardInTheSelectionsOrder()
    {
        f->varsity->Athletes().Item(2)->Cards().Add(*f->weekly, 0);
        QList<const AthleteClass *> reversed = athletes();
        std::reverse(reversed.begin(), reversed.end());
        const TeamReportView view =
            BuildTeamReportView(*f->sport, *f->varsity, *f->weekly, reversed, 12);
        QCOMPARE(view.athleteIDs, QList<int>({boID()}));
        QCOMPARE(view.workoutIDs, QList<int>({f->weekly->ID}));
        QCOMPARE(view.logData.rowCount(), 5);
        QCOMPARE(view.logData.text(3, 0), QStringLiteral("Bo Park"));
        QCOMPARE(view.logData.columnWidth(0), 2400);
    }

    // No selected athlete: only the headings; a team without athletes: an
    // empty grid.
    void emptySelectionsGiveHeadingsOrNothing()
    {
        assign(*f->weekly, *f->varsity);
        const TeamReportView none = BuildTeamReportView(*f->sport, *f->varsity, *f->weekly, {}, 10);
        QCOMPARE(rows(none.logData), QStringList({"Name", "Name", ""}));
        QVERIFY(none.athleteIDs.isEmpty());
        TeamClass &empty = f->sport->Teams().Add(QStringLiteral("Empty"), 0);
        const TeamReportView team = BuildTeamReportView(*f->sport, empty, *f->weekly, {}, 10);
        QCOMPARE(team.logData.rowCount(), 0);
        QCOMPARE(team.logData.columnCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTeamReportViews)
#include "tst_teamreportviews.moc"
