/*
 * Checks which sample log templates are listed, in what order and under which headings, and how
 * one sample is read back from the Skills table. Each test opens its own database file inside a
 * TestHome that init() makes anew and cleanup() drops. Two tests read the samples a current
 * database comes with. The other two start from an empty schema and insert their own rows, so that
 * the expected order and values follow from the test alone.
 */
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/logs/PreconfiguredRows.h"
#include "model/logs/SampleSkill.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// Keeps the heading rows and drops the samples between them, so a test can compare the group order
// alone.
QStringList headings(const QList<PreconfiguredRow> &rows)
{
    QStringList texts;
    for (const PreconfiguredRow &row : rows)
        if (row.isHeading())
            texts.append(row.Description);
    return texts;
}

// The texts of the rows, headings included, in order.
QStringList texts(const QList<PreconfiguredRow> &rows)
{
    QStringList list;
    for (const PreconfiguredRow &row : rows)
        list.append(row.Description);
    return list;
}

} // namespace

// The sample templates the pickers list, and the sample the log template
// dialog takes over.
class tst_PreconfiguredRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void logSamplesOfACurrentFileComeInFourGroupsByNumber()
    {
        TestDatabase file = TestDatabase::createCurrent(m_home->file("current.mdb"));
        const QList<PreconfiguredRow> rows = PreconfiguredRows(file.db(), PreconfiguredKind::Logs);
        QCOMPARE(headings(rows),
                 QStringList({"Weights:", "Speed/Agility:", "Conditioning:", "Physical:"}));
        // Within a group by description; the heading comes first.
        const QStringList all = texts(rows);
        // Three rows from the heading on take in the heading and the first two samples, so this
        // also fails if another sample sorts before "Curls".
        const int weights = int(all.indexOf("Weights:"));
        QCOMPARE(all.mid(weights, 3), QStringList({"Weights:", "Bench", "Curls"}));
        const auto vertical =
            std::find_if(rows.cbegin(), rows.cend(),
                         [](const PreconfiguredRow &r) { return r.Description == "Vertical"; });
        // The iterator is dereferenced below, so a missing "Vertical" has to end the test here.
        QVERIFY(vertical != rows.cend());
        QCOMPARE(vertical->Comment, QStringLiteral("Vertical Jump"));
        QVERIFY(vertical->ID > 0);
    }

    void rankingSamplesHaveHeadingsToo()
    {
        TestDatabase file = TestDatabase::createCurrent(m_home->file("current.mdb"));
        const QList<PreconfiguredRow> rows =
            PreconfiguredRows(file.db(), PreconfiguredKind::Rankings);
        QVERIFY(!rows.isEmpty());
        QVERIFY(rows.first().isHeading());
        QVERIFY(rows.first().Description.endsWith(':'));
    }

    void groupsSharingANumberInterleaveByDescription()
    {
        TestDatabase file = TestDatabase::createSchemaOnly(m_home->file("samples.mdb"));
        // Adds a sample: SkillLogID 0 marks the row as one. The group is a QVariant so that a
        // sample can also have a Null group name.
        const auto add = [&file](const char *name, const QVariant &group, int number) {
            QVariantMap row;
            row.insert("SkillDescription", QString::fromLatin1(name));
            row.insert("SkillComment", QString(QString::fromLatin1(name) + " note"));
            row.insert("SkillLogID", 0);
            row.insert("SkillGroupName", group);
            row.insert("SkillGroupNumber", number);
            file.insert("Skills", row);
        };
        add("Beta", "Two", 2);
        add("Alpha", "One", 1);
        add("Gamma", "One", 2);
        add("Delta", "Two", 2);
        add("Loose", QVariant::fromValue(nullptr), 3);
        // Belongs to log 7, so it is no sample and must not turn up in the list.
        file.insert("Skills", {{"SkillDescription", "In a group"}, {"SkillLogID", 7}});
        // Rows go by group number, then by description, and a heading appears wherever the group
        // name changes. Number 1 gives Alpha under "One:". Number 2 holds Beta and Delta of Two
        // and Gamma of One, so "One:" comes a second time. Loose has a Null group and gets no
        // heading.
        QCOMPARE(texts(PreconfiguredRows(file.db(), PreconfiguredKind::Logs)),
                 QStringList({"One:", "Alpha", "Two:", "Beta", "Delta", "One:", "Gamma", "Loose"}));
    }

    void aSampleReadsBackWithNullsLeftOut()
    {
        TestDatabase file = TestDatabase::createSchemaOnly(m_home->file("samples.mdb"));
        const int id = int(file.insert("Skills", {{"SkillDescription", "Bench"},
                                                  {"SkillLogID", QVariant(0)},
                                                  {"SkillImprovementDirection", 2},
                                                  {"SkillLineColor", 255},
                                                  {"SkillTeamAvgLineColor", 191},
                                                  {"SkillPositionAvgLineColor", 128}}));
        const std::optional<SampleSkill> sample = SampleSkill::read(file.db(), id);
        // The optional is dereferenced from here on, so an empty one must stop the test first.
        QVERIFY(sample);
        QCOMPARE(sample->Description, QStringLiteral("Bench"));
        QCOMPARE(sample->ImprovementDirection, qint16(2));
        QCOMPARE(sample->LineColor, 255);
        QCOMPARE(sample->TeamAvgLineColor, 191);
        QCOMPARE(sample->PositionAvgLineColor, 128);
        QVERIFY(!sample->PositionList); // Null: the dialog's positions stay as they are
        // No row has ID 0, and the read then gives an empty optional instead of a sample with
        // default values.
        QVERIFY(!SampleSkill::read(file.db(), 0));
    }

private:
    std::unique_ptr<TestHome> m_home;
};

QTEST_GUILESS_MAIN(tst_PreconfiguredRows)
#include "tst_preconfiguredrows.moc"
