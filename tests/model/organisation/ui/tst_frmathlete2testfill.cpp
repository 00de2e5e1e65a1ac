/*
 * Checks that the shipped first and last name lists hold only real athletes' names, and that
 * clicking the dialog's fill areas puts usable random data into its boxes. The expected names come
 * from a CSV file found through an environment variable. Both the lists and the dialog work
 * through the program-wide Global() state, so each test sets up the lists and the current sport it
 * needs, and the state is reset after every test. The filled boxes are then saved through the
 * dialog's own button and compared with the athlete it stored.
 */
#include "model/logs/ui/DialogHelpers.h"
#include "model/organisation/OrganisationFile.h"

#include "common/ui/ClickArea.h"
#include "files/RecentFiles.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ui/frmAthlete2.h"
#include "support/FakePrompter.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <utility>

using DialogHelpers::button;

namespace {

// The first and last words of the real athletes' names in the combine file.
struct RealNames
{
    QSet<QString> first;
    QSet<QString> last;
};

// Finds the "player" column by its heading, then splits each name at the spaces. "Ann Mary Lee"
// gives the first name "Ann" and the last name "Lee"; a name of one word goes into both sets. An
// empty line at the end adds only an empty string.
RealNames realNames()
{
    QFile file(qEnvironmentVariable("VANTREL_TEST_DATA") + QStringLiteral("/combine_pro_day.csv"));
    // qFatal ends the whole run. QVERIFY cannot be used here, since it leaves by a plain return
    // and this function returns a value.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("the combine file cannot be read");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const qsizetype player = lines.first().split(u',').indexOf(QStringLiteral("player"));
    RealNames names;
    for (const QString &line : lines.mid(1)) {
        const QStringList words = line.section(u',', player, player).split(u' ');
        names.first.insert(words.first());
        names.last.insert(words.last());
    }
    return names;
}

// "Deandre", never "DeAndre" or "deandre".
bool capitalised(const QString &word)
{
    // "DeAndre" fails because its tail "eAndre" differs from "eandre". "O'Neal" fails the same
    // way, while a single letter passes, its tail being empty.
    return !word.isEmpty() && word.at(0).isUpper() && word.mid(1) == word.mid(1).toLower();
}

bool drawnFrom(const QString &word, const QStringList &list)
{
    // The list may spell a name "DeAndre" while the box shows "Deandre", so the lookup ignores
    // case and the capitals are checked separately.
    return capitalised(word) && list.contains(word, Qt::CaseInsensitive);
}

} // namespace

// The shipped name lists and the athlete dialog's hidden test-fill areas that
// draw a random athlete from them.
class TestFrmAthlete2TestFill : public QObject
{
    Q_OBJECT

private:
    static QLineEdit *box(const QWidget &dialog, const char *name)
    {
        return dialog.findChild<QLineEdit *>(QLatin1StringView(name));
    }
    static void click(const QWidget &dialog, const char *area)
    {
        auto *found = dialog.findChild<ClickArea *>(QLatin1StringView(area));
        // A failed check returns from this helper only. The calling test runs on, already marked
        // as failed.
        QVERIFY(found && found->isVisible());
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // The lists that start-up loads, read by a main window with a home of its
    // own (a test home empties the program-wide state as it comes and goes).
    static std::pair<QStringList, QStringList> shippedNames()
    {
        TestHome home;
        frmMain window;
        window.LoadNames();
        // The pair is built from copies before the window and the home are destroyed, so the names
        // outlive the emptying of the state.
        return {Global().FirstNames, Global().LastNames};
    }
    // The area stands to the right of the field, in the field's row.
    static void besideItsField(const QWidget &dialog, const char *area, const QWidget *field)
    {
        const auto *found = dialog.findChild<ClickArea *>(QLatin1StringView(area));
        // Both rectangles are mapped into the dialog's coordinates, since positions relative to
        // different parents could not be compared. For a field at x 100 and 50 wide, right() is
        // 149, so the area has to start at 150 or later.
        const QRect areaRect(found->mapTo(&dialog, QPoint()), found->size());
        const QRect fieldRect(field->mapTo(&dialog, QPoint()), field->size());
        QVERIFY(areaRect.left() > fieldRect.right());
        // The x given is the area's own left edge, so only the height is tested: the middle of the
        // field must lie between the area's top and bottom.
        QVERIFY(areaRect.contains(areaRect.left(), fieldRect.center().y()));
    }

private Q_SLOTS:
    void cleanup() { Global().reset(); }

    void startUpLoadsTheShippedListsOfRealNames()
    {
        TestHome home;
        // The path must be recorded after the test home exists and before startUp() runs.
        WriteLastFileInUse(home.file("deleted.mdb"));
        frmMain window;
        FakePrompter prompter; // no file to open: one box says so
        window.startUp();
        const QStringList &firsts = Global().FirstNames;
        const QStringList &lasts = Global().LastNames;
        QCOMPARE(firsts.size(), 200);
        QCOMPARE(lasts.size(), 200);
        QVERIFY(firsts.contains(QStringLiteral("Brandon")));
        QVERIFY(lasts.contains(QStringLiteral("Williams")));
        const RealNames real = realNames();
        for (const QString &name : firsts)
            QVERIFY2(real.first.contains(name), qPrintable(name));
        // The failure message names the first entry that is not in the combine file.
        for (const QString &name : lasts)
            QVERIFY2(real.last.contains(name), qPrintable(name));
    }

    void theAreasFillInARandomAthleteWhoCanBeSaved()
    {
        // Must come before the fixture: the home used inside empties the program-wide state when
        // it goes, which would wipe the current sport set below. The lists are then put back by
        // hand.
        const auto [firstNames, lastNames] = shippedNames();
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        Global().FirstNames = firstNames;
        Global().LastNames = lastNames;
        FakePrompter prompter;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        QLineEdit *name = box(dialog, "txtAthleteName");
        QLineEdit *guardian = box(dialog, "txtGuardian");
        auto *birthdate = dialog.findChild<QDateEdit *>("dtpAthleteDOB");
        besideItsField(dialog, "testFillName", name);
        besideItsField(dialog, "testFillGuardian", guardian);
        besideItsField(dialog, "testFillBirthdate", birthdate);

        click(dialog, "testFillName");
        click(dialog, "testFillGuardian");
        click(dialog, "testFillBirthdate");
        for (const QString &filled : {name->text(), guardian->text()}) {
            const QStringList words = filled.split(u' ');
            // Checked first, because the indexing below needs both words.
            QCOMPARE(words.size(), 2);
            QVERIFY2(drawnFrom(words[0], firstNames), qPrintable(filled));
            QVERIFY2(drawnFrom(words[1], lastNames), qPrintable(filled));
        }
        const QDate born = birthdate->date();
        // The draw is random, so the test pins the range and not a value: two possible years, and
        // no 31st even in the longer months.
        QVERIFY(born.year() == 1987 || born.year() == 1988);
        QVERIFY(born.day() <= 30);

        // Taken before the save, so that the comparison does not rest on what the boxes hold
        // afterwards.
        const QStringList words = name->text().split(u' ');
        const QString guardianName = guardian->text();
        button(dialog, "cmdSave")->click();
        // A box here would mean the save was questioned or refused. The check also guards the next
        // line, which dereferences the added athlete.
        QVERIFY(prompter.shown().isEmpty());
        const AthleteClass &added = *dialog.LastAthleteAdded();
        QCOMPARE(added.FirstName, words[0]);
        QCOMPARE(added.LastName, words[1]);
        QCOMPARE(added.Guardian, guardianName);
        QCOMPARE(added.DOB, born);
    }

    void withoutNamesLoadedTheNamesStayAsTheyWere()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentSport = f.sport;
        frmAthlete2 dialog;
        dialog.setAthleteTeam(f.varsity);
        dialog.show();
        // Text is put in the name box so that overwriting or clearing it would show. The guardian
        // box is left empty, so there any fill would show.
        box(dialog, "txtAthleteName")->setText(QStringLiteral("Di Moe"));
        click(dialog, "testFillName");
        click(dialog, "testFillGuardian");
        QCOMPARE(box(dialog, "txtAthleteName")->text(), QStringLiteral("Di Moe"));
        QCOMPARE(box(dialog, "txtGuardian")->text(), QString());
    }
};

QTEST_MAIN(TestFrmAthlete2TestFill)
#include "tst_frmathlete2testfill.moc"
