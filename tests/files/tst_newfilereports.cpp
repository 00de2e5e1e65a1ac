/*
 * Makes three database files and queries each with plain SQL to see which report templates it
 * holds: one from CreateDefaultDatabase, one given to PreconfiguredReports::AddTo while a trigger
 * refuses an insert, and one taken through ConvertDatabase. For the new file, each page's text is
 * taken from the column its card style uses, and then goes through the log, ranking and special
 * tag parsers. Each test has its own TestHome and file, so no state passes between them.
 */
#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "files/DefaultDatabase.h"
#include "files/PreconfiguredReports.h"
#include "model/reports/GridContents.h"
#include "model/reports/LogTag.h"
#include "model/reports/PageClass.h"
#include "model/reports/QuickReportContents.h"
#include "model/reports/RankingTag.h"
#include "model/reports/TagList.h"
#include "model/reports/TokenTag.h"
#include "schema/ConvertDatabase.h"
#include "support/FakeConsent.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

std::unique_ptr<Database> openWithPassword(const QString &path)
{
    Database::OpenOptions options;
    options.password = DatabasePassword();
    return Database::open(path, options);
}

// Takes the first field of each row as text, in the order the query gives, so a number such as
// style 0 is compared as "0". A query without rows gives an empty list. Where the expected list
// has an order, the query needs an ORDER BY.
QStringList column(Database &db, const QString &sql)
{
    Recordset rs = db.openRecordset(sql);
    QStringList values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values << rs.value(0).toString();
    return values;
}

// The special tag bodies of a stored text; a grid keeps "<" and ">" escaped.
QStringList specialTags(const QString &text, bool grid)
{
    return grid ? ListTagBodies(text, u"&lt;&lt;", u"&gt;&gt;") : ListTagBodies(text, u"<<", u">>");
}

} // namespace

// The report templates a new file carries: written with the file, readable in
// the form their style draws, their tags naming the preconfigured log and
// ranking templates; an existing file that is converted gets none.
class tst_NewFileReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFileCarriesReadableReportTemplates()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("new.mdb"));
        // Zero means the file was made; on any other number QCOMPARE leaves the test before the
        // file is opened.
        QCOMPARE(CreateDefaultDatabase(path), 0);
        const std::unique_ptr<Database> db = openWithPassword(path);

        QCOMPARE(
            column(*db, QStringLiteral("SELECT WorkoutDescription FROM Workouts WHERE "
                                       "WorkoutSportID = 0 ORDER BY WorkoutDescription")),
            (QStringList{"Athlete Testing Card", "Strength Workout Card", "Team Testing Results"}));
        // One of each section style.
        QCOMPARE(column(*db, QStringLiteral("SELECT PageCardStyle FROM Pages ORDER BY "
                                            "PageCardStyle")),
                 (QStringList{"0", "1", "2"}));
        // The names that tags may use: the skills of log 0 go to ParseLogTag, and a ranking tag
        // must name one of the components of ranking 0.
        const QStringList skills =
            column(*db, QStringLiteral("SELECT SkillDescription FROM Skills WHERE SkillLogID = 0"));
        const QStringList components = column(
            *db, QStringLiteral(
                     "SELECT ComponentDescription FROM Components WHERE ComponentRankingID = 0"));

        // The join puts the template's sort order in the same row as its page. Being an inner
        // join, it drops a page whose PageWorkoutID matches no workout, and the count of 3 below
        // would then fail.
        Recordset pages = db->openRecordset(QStringLiteral(
            "SELECT p.*, w.WorkoutSortBy1 FROM Pages p JOIN Workouts w ON p.PageWorkoutID = "
            "w.WorkoutID WHERE w.WorkoutSportID = 0"));
        QCOMPARE(pages.recordCount(), 3);
        for (pages.moveFirst(); !pages.eof(); pages.moveNext()) {
            const QString name = pages.value(QStringLiteral("PageDescription")).toString();
            QCOMPARE(pages.value(QStringLiteral("WorkoutSortBy1")).toString(),
                     QStringLiteral("A-AthleteLastName"));
            QCOMPARE(pages.value(QStringLiteral("PageNumber")).toInt(), 1);
            QVERIFY(pages.value(QStringLiteral("PageInUse")).toBool());
            QCOMPARE(pages.value(QStringLiteral("PageSheetSize")).toInt(), 1);
            QVERIFY(pages.value(QStringLiteral("PageWidth")).toFloat() <= 7.5f);
            QString text;
            // Each style keeps its text in a column of its own. After the switch, text holds the
            // one that was read, and the tag checks below run on it alike for all styles.
            switch (pages.value(QStringLiteral("PageCardStyle")).toInt()) {
            case PageClass::RichText:
                text = pages.value(QStringLiteral("PageSheetContents")).toString();
                QVERIFY2(text.startsWith(QStringLiteral("{\\rtf1")), qPrintable(name));
                break;
            case PageClass::Grid: {
                text = pages.value(QStringLiteral("PageGridContents")).toString();
                // The contents are looked at only once ok holds; a failed reading prints its own
                // error text instead.
                const GridContentsReading grid = ReadGridContents(text);
                QVERIFY2(grid.ok, qPrintable(grid.error));
                QVERIFY(grid.contents.merges.size() >= 1);
                break;
            }
            default: {
                text = pages.value(QStringLiteral("PageQuickReportContents")).toString();
                QVERIFY(!text.contains(u'\n'));
                const auto columnar = ReadQuickReportContents(text);
                // The reading may hold nothing, so this check must come before the dereferences
                // below.
                QVERIFY(columnar);
                QVERIFY(columnar->fields.size() >= 5);
                QCOMPARE(CheckQuickReportContents(*columnar), QString());
                QCOMPARE(columnar->centreTitle, QStringLiteral("Team Testing Results"));
                break;
            }
            }
            // The grid variable of the case above is local to that case, so the style is asked
            // again here. The flag selects the escaped delimiters in specialTags.
            const bool grid = pages.value(QStringLiteral("PageCardStyle")).toInt() == 1;
            // A loop over no tags would pass without checking anything, so an empty list is
            // refused first. Ranking tags have no such check, so a page may carry none.
            QVERIFY2(!ListLogTags(text).isEmpty(), qPrintable(name));
            for (const QString &body : ListLogTags(text))
                QVERIFY2(ParseLogTag(body, skills).status == LogTagReading::Read,
                         qPrintable(name + u": " + body));
            for (const QString &body : ListRankingTags(text)) {
                const RankingTagReading reading = ParseRankingTag(body);
                QVERIFY2(reading.ok && components.contains(reading.tag.ComponentName),
                         qPrintable(name + u": " + body));
            }
            QVERIFY2(!specialTags(text, grid).isEmpty(), qPrintable(name));
            for (const QString &body : specialTags(text, grid))
                QVERIFY2(ParseSpecialTag(body) != SpecialTagKey::NotFound,
                         qPrintable(name + u": " + body));
        }
    }

    // Writing the templates is all or nothing: a section that cannot be
    // written leaves no template behind.
    void aFailingSectionLeavesNoTemplate()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createCurrent(home.file(QStringLiteral("f.mdb")));
        // Only the page of style 2 is refused, and RAISE(ABORT) undoes just the statement that
        // failed. Rows from earlier statements would stay unless AddTo rolls them back itself,
        // which the two empty lists below prove.
        file.db().execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON Pages WHEN NEW.PageCardStyle = 2 BEGIN "
            "SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(NumberedError, PreconfiguredReports::AddTo(file.db()));
        QCOMPARE(column(file.db(), QStringLiteral("SELECT WorkoutID FROM Workouts")),
                 QStringList());
        QCOMPARE(column(file.db(), QStringLiteral("SELECT PageID FROM Pages")), QStringList());
    }

    void convertedFileGetsNoReportTemplates()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("older.mdb"));
        TestDatabase::createSchemaOnly(path).close();
        FakeConsent consent;
        QString errorText;
        int status = ConversionStatuses::Converted;
        ConvertDatabase(path, errorText, status, consent);
        QCOMPARE(status, ConversionStatuses::Converted);
        QCOMPARE(consent.asked, 1);

        const std::unique_ptr<Database> db = openWithPassword(path);
        // Skills of log 0 are present after the conversion, so the empty lists below cannot come
        // from a file that is empty throughout.
        QVERIFY(!column(*db, QStringLiteral("SELECT SkillID FROM Skills WHERE SkillLogID = 0"))
                     .isEmpty());
        QCOMPARE(column(*db, QStringLiteral("SELECT WorkoutID FROM Workouts")), QStringList());
        QCOMPARE(column(*db, QStringLiteral("SELECT PageID FROM Pages")), QStringList());
    }
};

// The tests need no window, so a main without the GUI is enough. The moc include must follow
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_NewFileReports)
#include "tst_newfilereports.moc"
