/*
 * Builds the Teams folder view and the team roster view from a small organisation and compares
 * captions, buttons, columns, rows, merged spans and row heights as text. Before each test, init
 * makes the fixture, adds an athlete with blank or odd details and a team without athletes, and
 * keeps the model's IDs as text. A test may then change the model, build a view with a TeamAccess
 * that says who is looking, and read the grid, whose row 0 is the heading. Two data-driven tests
 * vary the regional settings and the access lists, and the last test makes the fill fail.
 */
#include "ViewGridTable.h"
#include "model/organisation/OrganisationFile.h"

#include "common/GlobalState.h"
#include "model/organisation/Athletes.h"
#include "support/FakePrompter.h"
#include "support/RegionalSettings.h"
#include "views/RosterView.h"
#include "views/TeamAccess.h"
#include "views/TeamsFolderView.h"

#include <QTest>

#include <memory>

using ViewGridTable::columns;
using ViewGridTable::mergedSpans;
using ViewGridTable::rows;

// What the Teams folder and a team's roster show: athletes by last name with
// their cells, teams merged down, hidden IDs; which teams a user's access list
// lets the folder list, and the View Me rule.
class TestTeamViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrganisationFixture> f;
    // Set by init to the team it adds to the fixture's sport. cleanup does not clear it, so use it
    // only between the two.
    TeamClass *freshmen = nullptr;
    // IDs as text, the form in which the hidden grid cells are compared; init reads them afresh
    // for each test.
    QString ann, bo, cy, dee;
    QString varsityID, jvID, freshmenID;

    static TeamAccess everybody() { return TeamAccess::everyone(); }
    // Takes the name before the list, while forUser wants the list before the name. AllPrograms()
    // is read at the call, so init must have built the organisation by then.
    static TeamAccess user(int level, const QString &name, const QString &list = {})
    {
        return TeamAccess::forUser(Global().AllPrograms(), level, list, name);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<OrganisationFixture>();
        // Must come before the lines below, which read f->varsity, f->jv and f->sport.
        f->addOrganisation();
        // Lower case sorts by letter, not before capitals; no position, grade
        // outside the table, no birth date, no height or weight.
        AthleteDetails adams =
            OrganisationFixture::athlete(QStringLiteral("Dee"), QStringLiteral("adams"));
        adams.Grade = 5;
        adams.DOB = QDate();
        adams.Height = 0;
        adams.Weight = 0;
        // Added after the fixture's own athletes but expected first in the views, so the order
        // cannot come from the order of adding.
        const AthleteClass &dee_ = f->varsity->Athletes().Add(adams, 0);
        freshmen = &f->sport->Teams().Add(QStringLiteral("Freshmen"), 0);
        // Find takes the name as shown, first name then last. Its result is dereferenced at once,
        // so these athletes must stand in just these teams of the fixture.
        ann = QString::number(f->varsity->Athletes().Find(QStringLiteral("Ann Lee"))->ID);
        bo = QString::number(f->varsity->Athletes().Find(QStringLiteral("Bo Park"))->ID);
        cy = QString::number(f->jv->Athletes().Find(QStringLiteral("Cy Diaz"))->ID);
        dee = QString::number(dee_.ID);
        varsityID = QString::number(f->varsity->ID);
        jvID = QString::number(f->jv->ID);
        freshmenID = QString::number(freshmen->ID);
    }
    void cleanup()
    {
        // The fixture goes first, so its destructor still runs with the global state the test left
        // behind.
        f.reset();
        Global().reset();
    }

    void teamsFolderListsAthletesByLastNameUnderTheirTeam()
    {
        const ListView view = TeamsFolderView(*f->sport, 8, everybody());
        QCOMPARE(view.caption, QStringLiteral("Football Teams"));
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Team...", "Delete Selection...",
                                                       "Edit Selection...", "Print"}));
        // The last two columns have no heading and width 0. They carry the team's ID (column 8)
        // and the athlete's ID (column 9), so a row can be tied to its model objects though the
        // user sees neither.
        QCOMPARE(
            columns(view.grid),
            (QStringList{"Team, 1800, L, 22000, merged", "Athlete, 2000, L, 23000",
                         "Position, 1600, L, 22500", "DOB, 800, C, 11500", "Height, 800, C, 11500",
                         "Weight, 800, C, 11500", "Grade/Class, 1200, C, 11500",
                         "ID Number, 960, C, 11500", ", 0, L, 0", ", 0, L, 0"}));
        const QString none = QStringLiteral("No Athletes");
        // mid(1) drops the heading row. Dee's missing position, birth date and out-of-table grade
        // give empty cells, while zero height and weight still print as 0' 0" and 0. Freshmen has
        // no athlete, so its row repeats one text over columns 1 to 7 and carries 0 as the
        // athlete's ID.
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{
                "Varsity | Dee adams |  |  | 0' 0\" | 0 |  | ID-adams | " + varsityID + " | " + dee,
                "Varsity | Ann Lee | Quarterback | 3/4/09 | 5' 10.25\" | 170.5 | 11th | "
                "ID-Lee | " +
                    varsityID + " | " + ann,
                "Varsity | Bo Park |  | 3/4/09 | 5' 10.25\" | 170.5 | 11th | ID-Park | " +
                    varsityID + " | " + bo,
                "JV | Cy Diaz | Receiver | 3/4/09 | 5' 10.25\" | 170.5 | 11th | ID-Diaz | " + jvID +
                    " | " + cy,
                QStringList{"Freshmen", none, none, none, none, none, none, none, freshmenID, "0"}
                    .join(" | ")}));
        // Rows 1 to 3 are Varsity's athletes, so their team cells merge down. Row 4 is JV's single
        // athlete and needs no merge; row 5 is Freshmen, whose seven equal cells merge across.
        QCOMPARE(mergedSpans(view.grid), (QStringList{"row 5: 1-7", "column 0: 1-3"}));
        // The height follows the number passed to the view: 8 gives 288 here and 10 gives 360 in
        // the roster test, 36 for each unit.
        QCOMPARE(view.grid.rowHeight(0), 288);
    }

    void aSportWithoutTeamsShowsTheHint()
    {
        SportClass &swimming = f->program->Sports().Add(QStringLiteral("Swimming"), 0);
        const ListView view = TeamsFolderView(swimming, 8, everybody());
        const QString hint = QStringLiteral("Add a new Team with the New Team button below");
        // The hint fills all eight visible columns, and both hidden IDs are 0 because the row
        // stands for no team and no athlete.
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{QStringList{hint, hint, hint, hint, hint, hint, hint, hint, "0", "0"}.join(
                " | ")}));
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-7"});
    }

    void twoTeamsOfOneNameShareAMergedCellButKeepTheirIDs()
    {
        // JV's single row follows Varsity's three, so with equal names the merge runs over rows 1
        // to 4 instead of 1 to 3.
        f->jv->Edit({.Description = QStringLiteral("Varsity")});
        const ListView view = TeamsFolderView(*f->sport, 8, everybody());
        QCOMPARE(mergedSpans(view.grid), (QStringList{"row 5: 1-7", "column 0: 1-4"}));
        // The merged text can no longer tell the teams apart; only the hidden ID in column 8 still
        // shows that row 4 belongs to the second team.
        QCOMPARE(view.grid.text(4, 8), jvID);
    }

    void rosterListsTheTeamsAthletes()
    {
        // A roster has no team column, so everything moves one column left against the folder, and
        // the athlete's ID is the one hidden cell, in column 7.
        const ListView view = RosterView(*f->sport, *f->varsity, 10, everybody());
        QCOMPARE(view.caption, QStringLiteral("Varsity Football Athletes"));
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Athlete...", "Delete Athlete...",
                                                       "Edit Athlete...", "Print"}));
        QCOMPARE(
            columns(view.grid),
            (QStringList{"Athlete, 2500, L, 23000", "Position, 2000, L, 22500",
                         "DOB, 1000, C, 11500", "Height, 1000, C, 11500", "Weight, 1000, C, 11500",
                         "Grade/Class, 1500, C, 11500", "ID Number, 1200, C, 11500", ", 0, L, 0"}));
        QCOMPARE(rows(view.grid).mid(1),
                 (QStringList{
                     "Dee adams |  |  | 0' 0\" | 0 |  | ID-adams | " + dee,
                     "Ann Lee | Quarterback | 3/4/09 | 5' 10.25\" | 170.5 | 11th | ID-Lee | " + ann,
                     "Bo Park |  | 3/4/09 | 5' 10.25\" | 170.5 | 11th | ID-Park | " + bo}));
        QCOMPARE(view.grid.rowHeight(0), 360);
        // With no team column and at least one athlete there is nothing to merge, neither down nor
        // across.
        QCOMPARE(mergedSpans(view.grid), QStringList{});
    }

    // Names stand in the order of the user's language, letter case aside;
    // dates of birth in the order and with the separators of the user's
    // settings, the year in two digits.
    void rosterFollowsTheUsersLanguageAndDateOrder_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QStringList>("names");
        // Accented letters sort with their base letters: Ähnlich follows adams because h comes
        // after d, and Łęcki precedes Lee because c comes before e. Zed Smith stands before Al
        // Smith Jr because the last name decides before the first name.
        const QStringList byLanguage{"Dee adams", "Bert Ähnlich", "Łukasz Łęcki", "Ann Lee",
                                     "Cem Öztürk", "Bo Park",      "Zed Smith",    "Al Smith Jr",
                                     "Anna Weiß"};
        // The same birth date, 4 March 2009, gives 04.03.09 here, 04/03/09 for British and French
        // settings and 3/4/09 for US ones; the order of names is the same in all four.
        QTest::newRow("German") << "de_DE" << "04.03.09" << byLanguage;
        QTest::newRow("British") << "en_GB" << "04/03/09" << byLanguage;
        QTest::newRow("French") << "fr_FR" << "04/03/09" << byLanguage;
        QTest::newRow("US") << "en_US" << "3/4/09" << byLanguage;
        // Without a language of their own, by character codes.
        QTest::newRow("no settings of their own")
            << "C" << "3/4/09"
            << QStringList{"Dee adams", "Ann Lee",      "Bo Park",    "Zed Smith",   "Al Smith Jr",
                           "Anna Weiß", "Bert Ähnlich", "Cem Öztürk", "Łukasz Łęcki"};
    }
    void rosterFollowsTheUsersLanguageAndDateOrder()
    {
        QFETCH(QString, settings);
        QFETCH(QString, born);
        QFETCH(QStringList, names);
        // Set up before the view is built, because the sorting and the date text are expected to
        // follow these settings during the fill.
        const RegionalSettings regional(settings);
        // Spelling out std::pair in the first entry gives the braced entries after it their type.
        // The names are added out of order, so a view that kept the order of adding would fail.
        for (const auto &[first, last] : {std::pair{"Anna", "Weiß"}, {"Cem", "Öztürk"},
                                          {"Bert", "Ähnlich"}, {"Łukasz", "Łęcki"},
                                          {"Al", "Smith Jr"}, {"Zed", "Smith"}})
            f->varsity->Athletes().Add(
                OrganisationFixture::athlete(QString::fromUtf8(first), QString::fromUtf8(last)),
                0);
        const ListView view = RosterView(*f->sport, *f->varsity, 10, everybody());
        QStringList shown;
        for (int r = 1; r < view.grid.rowCount(); ++r)
            shown.append(view.grid.text(r, 0));
        QCOMPARE(shown, names);
        // The heading takes row 0, so a name's row is its index plus one: Ann Lee is at index 3 in
        // the language order and therefore in row 4. Column 2 holds the date of birth.
        const int lee = int(names.indexOf(QStringLiteral("Ann Lee"))) + 1;
        QCOMPARE(view.grid.text(lee, 2), born);
    }

    void anEmptyRosterShowsTheHint()
    {
        const ListView view = RosterView(*f->sport, *freshmen, 8, everybody());
        const QString hint = QStringLiteral("Add a new Athlete with the New Athlete button below");
        // Seven visible columns repeat the hint and merge into one cell; the hidden athlete ID is
        // 0.
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{QStringList{hint, hint, hint, hint, hint, hint, hint, "0"}.join(" | ")}));
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-6"});
    }

    // Qt Test calls a data function before init, when no fixture exists, so the team names here
    // have to be literals. An entry of the list reads program, sport and team, joined by " - ".
    void teamsTheAccessListLets_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("teams");
        const QString jv = QStringLiteral("North High - Football - JV");
        const QString varsity = QStringLiteral("North High - Football - Varsity");
        const QStringList all{"Varsity", "JV", "Freshmen"};
        QTest::newRow("edit, one team") << 1 << jv << QStringList{"JV"};
        QTest::newRow("view only, one team") << 2 << jv << QStringList{"JV"};
        // Entries are separated by +, and the blanks around it do not belong to the names.
        QTest::newRow("two teams, blanks around +")
            << 1 << varsity + " + " + jv << QStringList{"Varsity", "JV"};
        QTest::newRow("names compare exactly")
            << 1 << QStringLiteral("North High - Football - jv") << QStringList{};
        QTest::newRow("another program's team")
            << 2 << QStringLiteral("South High - Football - JV") << QStringList{};
        QTest::newRow("unreadable entry") << 1 << QStringLiteral("JV") << QStringList{};
        // A list that has text but yields no entry lets no team through, unlike the empty list in
        // the next row, which lets all of them through.
        QTest::newRow("no entries, only separators") << 2 << QStringLiteral(" + ") << QStringList{};
        QTest::newRow("empty list restricts nothing") << 1 << QString() << all;
        // Levels 0 and 99 show every team although the list names only JV.
        QTest::newRow("full access ignores the list") << 0 << jv << all;
        QTest::newRow("nobody logged in") << 99 << jv << all;
    }
    void teamsTheAccessListLets()
    {
        QFETCH(int, level);
        QFETCH(QString, list);
        QFETCH(QStringList, teams);
        const ListView view =
            TeamsFolderView(*f->sport, 8, user(level, QStringLiteral("Coach"), list));
        // The folder has a row for each athlete, so a team's name is collected once. Where no team
        // is let through, the expected list is empty, which means that not even a hint row follows
        // the heading.
        QStringList shown;
        for (int r = 1; r < view.grid.rowCount(); ++r)
            if (!shown.contains(view.grid.text(r, 0)))
                shown << view.grid.text(r, 0);
        QCOMPARE(shown, teams);
    }

    void viewMeSeesOnlyTheUsersOwnAthlete()
    {
        const TeamAccess bo_ = user(AccessLevels::ViewMe, QStringLiteral("Bo Park"),
                                    QStringLiteral("North High - Football - JV"));
        // The access list does not count at this level: the user sees every
        // team, and of the athletes only their own. A team whose athletes are
        // all someone else gets no row; one without athletes says so.
        const QString boRow =
            "Varsity | Bo Park |  | 3/4/09 | 5' 10.25\" | 170.5 | 11th | ID-Park | " + varsityID +
            " | " + bo;
        // The expected row of a team without athletes: its name, seven equal cells, its own ID and
        // 0 for the athlete.
        const auto noAthletes = [](const QString &team, const QString &id) {
            return QStringList{team,
                               "No Athletes",
                               "No Athletes",
                               "No Athletes",
                               "No Athletes",
                               "No Athletes",
                               "No Athletes",
                               "No Athletes",
                               id,
                               "0"}
                .join(" | ");
        };
        // JV is missing because Cy Diaz is someone else's athlete, although the access list names
        // JV; Freshmen stays because it has no athletes at all.
        QCOMPARE(rows(TeamsFolderView(*f->sport, 8, bo_).grid).mid(1),
                 (QStringList{boRow, noAthletes("Freshmen", freshmenID)}));

        // Two rows are the heading and Bo's own; column 7 holds the hidden athlete ID.
        QCOMPARE(RosterView(*f->sport, *f->varsity, 8, bo_).grid.rowCount(), 2);
        QCOMPARE(RosterView(*f->sport, *f->varsity, 8, bo_).grid.text(1, 7), bo);
        // Another team's roster shows its heading row alone.
        QCOMPARE(RosterView(*f->sport, *f->jv, 8, bo_).grid.rowCount(), 1);
        // The name compares exactly.
        const TeamAccess lower = user(AccessLevels::ViewMe, QStringLiteral("bo park"));
        QCOMPARE(RosterView(*f->sport, *f->varsity, 8, lower).grid.rowCount(), 1);

        // As loaded for the user, the model holds their athlete alone: the
        // other teams stand by name, without athletes.
        f->jv->Athletes().Remove(f->jv->Athletes().Find(QStringLiteral("Cy Diaz"))->Key);
        // With Cy Diaz removed, JV changes from a team of other people's athletes into one without
        // athletes, and so gains a row.
        QCOMPARE(rows(TeamsFolderView(*f->sport, 8, bo_).grid).mid(1),
                 (QStringList{boRow, noAthletes("JV", jvID), noAthletes("Freshmen", freshmenID)}));
    }

    void anErrorInTheFillIsReportedAndKeepsTheRowsBeforeIt()
    {
        // Has to exist before the view is built, since the message is raised during the fill.
        FakePrompter prompter;
        // A height whose feet do not fit the height text's 16 bits.
        f->jv->Athletes().Find(QStringLiteral("Cy Diaz"))->Edit({.Height = 1e9f});
        // The view is still returned when the fill fails. Freshmen, which comes after JV, gets no
        // row.
        const ListView view = TeamsFolderView(*f->sport, 8, everybody());
        QCOMPARE(view.grid.rowCount(), 5); // the heading, Varsity's three and JV's started row
        QCOMPARE(view.grid.text(3, 1), QStringLiteral("Bo Park"));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Runtime Error"));
        // The message names the routine the error is reported under, so renaming that text breaks
        // this check.
        QVERIFY(prompter.shown().at(0).text.contains(QStringLiteral("Process_NT_TeamAnchor")));
    }
};

// A core application without a GUI is enough: the views are read as data and no widget is made.
QTEST_GUILESS_MAIN(TestTeamViews)
#include "tst_teamviews.moc"
