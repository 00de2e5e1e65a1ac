/*
 * Checks the texts that describe a template's sort keys and selection criteria. Both summaries
 * take a fixed array of WorkoutCriteria::Count strings, in which unused places are empty.
 */
#include "model/reports/CriteriaSummary.h"

#include <QTest>

using Five = std::array<QString, WorkoutCriteria::Count>;
// QTest columns need a registered metatype. The alias is needed as well, because the comma in the
// std::array type would split the macro's argument.
Q_DECLARE_METATYPE(Five)

// The designer's summaries of a report template's sort keys and selection criteria.
class tst_CriteriaSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A key is a direction, a dash and a field. The summary drops the direction and the brackets,
    // so "D-[Bench Press Log]" reads "Bench Press Log". Keys after a gap are left out even when
    // they are filled in.
    void sortSummaryStopsAtTheFirstEmptyKey_data()
    {
        QTest::addColumn<Five>("keys");
        QTest::addColumn<QString>("summary");
        QTest::newRow("no keys") << Five{} << "No sorting selected";
        QTest::newRow("short texts, no directions")
            << Five{"A-AthleteLastName", "D-AthleteAddress1"} << "Last Name, Address1";
        QTest::newRow("first key empty hides the second")
            << Five{"", "A-AthleteGrade"} << "No sorting selected";
        QTest::newRow("gap ends the summary")
            << Five{"A-AthleteGrade", "", "D-[Bench Press Log]"} << "Grade";
        QTest::newRow("log and ranking keys")
            << Five{"D-[Bench Press Log]", "A-(Dash Score Ranking)"}
            << "Bench Press Log, Dash Score Ranking";
    }
    void sortSummaryStopsAtTheFirstEmptyKey()
    {
        QFETCH(Five, keys);
        QTEST(CriteriaSummary::sorting(keys), "summary");
    }

    // A criterion holds field, comparison, value and connective, separated by commas. The blank
    // before the connective is written even when there is none, so a last line normally ends in a
    // blank.
    void selectionSummaryHasALinePerCriterion_data()
    {
        QTest::addColumn<Five>("criteria");
        QTest::addColumn<QString>("summary");
        QTest::newRow("no criteria") << Five{} << "All athletes";
        QTest::newRow("two lines, the last ending in a blank")
            << Five{"AthleteLastName,Starts with,S,And", "AthleteGrade,Greater than,10,"}
            << "Last Name Starts with S And\r\nGrade Greater than 10 ";
        QTest::newRow("short text of a field")
            << Five{"AthleteHomePhone,Equal to,555,"} << "Phone Equal to 555 ";
        // Only the fifth line drops that blank, hence "Contains e" with nothing after it.
        QTest::newRow("fifth line ends after its value")
            << Five{"AthleteCity,Contains,a,Or", "AthleteCity,Contains,b,Or",
                    "AthleteCity,Contains,c,Or", "AthleteCity,Contains,d,Or",
                    "AthleteCity,Contains,e,"}
            << "City Contains a Or\r\nCity Contains b Or\r\nCity Contains c Or\r\n"
               "City Contains d Or\r\nCity Contains e";
    }
    void selectionSummaryHasALinePerCriterion()
    {
        QFETCH(Five, criteria);
        QTEST(CriteriaSummary::selection(criteria), "summary");
    }
};

QTEST_GUILESS_MAIN(tst_CriteriaSummary)
#include "tst_criteriasummary.moc"
