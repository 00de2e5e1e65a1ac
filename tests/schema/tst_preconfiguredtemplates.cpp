/*
 * Checks the built-in log and ranking templates and the look-ups that decide whether a database
 * already holds a current copy of them. The lists come from InitPreconfiguredSkills and
 * InitPreconfiguredComponents as field names plus rows of values, matched by position. One group
 * of tests examines the lists alone: their shape, value types, exact contents and the links
 * between the two. The other creates a small database in a TestHome, inserts a template, sometimes
 * altered, and calls the look-up. That call answers through two outputs, found for a current copy
 * and id for the stored row it judged.
 */
#include "schema/PreconfiguredTemplates.h"

#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/FieldType.h"
#include "support/TestHome.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using LookUp = void (*)(Database &, const QStringList &, const QVariantList &, bool &, qint64 &);

// The stored type of every column of the two lists.
FieldDef fieldOf(const QString &name)
{
    // Only digits at the end are cut, so ComponentSourceName1 and ComponentSourceName10 share the
    // entry ComponentSourceName and the table needs no line for each of the ten rows.
    static const QRegularExpression rowNumber(QStringLiteral("\\d+$"));
    const QString column = QString(name).remove(rowNumber);
    static const QHash<QString, FieldDef> types = {
        {QStringLiteral("SkillDescription"), {{}, FieldType::Text, 50}},
        {QStringLiteral("SkillComment"), {{}, FieldType::Text, 250}},
        {QStringLiteral("SkillLogID"), {{}, FieldType::Long}},
        {QStringLiteral("SkillGroupName"), {{}, FieldType::Text, 50}},
        {QStringLiteral("SkillGroupNumber"), {{}, FieldType::Integer}},
        {QStringLiteral("SkillImprovementDirection"), {{}, FieldType::Byte}},
        {QStringLiteral("SkillLineColor"), {{}, FieldType::Long}},
        {QStringLiteral("SkillTeamAvgLineColor"), {{}, FieldType::Long}},
        {QStringLiteral("SkillPositionAvgLineColor"), {{}, FieldType::Long}},
        {QStringLiteral("SkillPositionList"), {{}, FieldType::Memo}},
        {QStringLiteral("ComponentDescription"), {{}, FieldType::Text, 50}},
        {QStringLiteral("ComponentComment"), {{}, FieldType::Text, 250}},
        {QStringLiteral("ComponentGroupName"), {{}, FieldType::Text, 250}},
        {QStringLiteral("ComponentGroupNumber"), {{}, FieldType::Integer}},
        {QStringLiteral("ComponentRankingID"), {{}, FieldType::Long}},
        {QStringLiteral("ComponentSourceParentID"), {{}, FieldType::Long}},
        {QStringLiteral("ComponentSourceChildID"), {{}, FieldType::Long}},
        {QStringLiteral("ComponentPreviousValue"), {{}, FieldType::Single}},
        {QStringLiteral("ComponentResultRoundingMultiple"), {{}, FieldType::Single}},
        {QStringLiteral("ComponentFormula"), {{}, FieldType::Memo}},
        {QStringLiteral("ComponentPositionList"), {{}, FieldType::Memo}},
        {QStringLiteral("ComponentPositionActive"), {{}, FieldType::Memo}},
        {QStringLiteral("ComponentSourceName"), {{}, FieldType::Text, 50}},
        {QStringLiteral("ComponentExpanded"), {{}, FieldType::Boolean}},
        {QStringLiteral("ComponentRowActive"), {{}, FieldType::Boolean}},
        {QStringLiteral("ComponentRankIt"), {{}, FieldType::Boolean}},
        {QStringLiteral("ComponentReverse"), {{}, FieldType::Boolean}},
        {QStringLiteral("ComponentRecalcNeeded"), {{}, FieldType::Boolean}},
        {QStringLiteral("ComponentDate"), {{}, FieldType::Date}},
        {QStringLiteral("ComponentBeginDate"), {{}, FieldType::Date}},
        {QStringLiteral("ComponentEndDate"), {{}, FieldType::Date}},
    };
    // A column missing from the table above counts as Byte, as ComponentSource1 does. A new text,
    // date or other column that is not a Byte must therefore be added there, or the tables are
    // created with the wrong type.
    FieldDef field = types.value(column, {{}, FieldType::Byte});
    field.name = name;
    // The templates hold empty strings, for instance as the source name of an unused row, so text
    // columns have to accept them.
    field.allowZeroLength = field.type == FieldType::Text || field.type == FieldType::Memo;
    return field;
}

// The value as the database dialect's literal, the form in which the templates
// were first written down.
QString literal(const QVariant &value)
{
    // Quotes inside text are doubled, so it's becomes 'it''s'. An unexpected type gives a marker
    // text that matches no expected literal, which makes the comparison fail and names the type.
    switch (value.typeId()) {
    case QMetaType::QString:
        return u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return u'#' + value.toDate().toString(QStringLiteral("M/d/yyyy")) + u'#';
    case QMetaType::Float: {
        // Seven significant digits hide the error of a float widened to double: 0.01f prints as
        // 0.01 and not 0.00999999977. The leading zero is then dropped, giving .01.
        QString text = QString::number(double(value.toFloat()), 'g', 7);
        if (text.startsWith(QStringLiteral("0.")))
            text.remove(0, 1);
        return text;
    }
    case QMetaType::Int:
        return QString::number(value.toInt());
    default:
        return QStringLiteral("<unexpected %1>").arg(QString::fromUtf8(value.typeName()));
    }
}

QString literals(const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &value : values)
        texts.append(literal(value));
    return texts.join(u'|');
}

QString rowLiterals(bool active, const QString &source, int previousType, bool rankIt)
{
    const QString date = QStringLiteral("#1/1/1990#");
    // One row block is 14 literals, in the order of the per-row columns from ComponentRowActive to
    // ComponentReverse. The twelfth depends on the eleventh: it is 2 when previousType is 4 and 0
    // otherwise.
    return QStringList{active ? QStringLiteral("True") : QStringLiteral("False"),
                       QStringLiteral("2"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       u'\'' + source + u'\'',
                       QStringLiteral("1"),
                       QStringLiteral("1"),
                       date,
                       date,
                       date,
                       QString::number(previousType),
                       previousType == 4 ? QStringLiteral("2") : QStringLiteral("0"),
                       rankIt ? QStringLiteral("True") : QStringLiteral("False"),
                       QStringLiteral("False")}
        .join(u'|');
}

QString inactiveRows(int count)
{
    // Every template has ten row blocks, so count must be 10 minus the blocks written out before
    // it. The Strength template uses three and asks for seven.
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(rowLiterals(false, {}, 0, false));
    return rows.join(u'|');
}

QString templateLiterals(const QString &description, const QString &comment,
                         const QString &groupName, int groupNumber)
{
    // These are the 26 values in front of the row blocks, and 26 + 10 * 14 gives the 166 fields of
    // a ranking template. The three texts are filled in by one arg call, so a percent sign and
    // digit inside one of them is not taken for a marker of another; the number then goes into the
    // remaining %4.
    return QStringLiteral("'%1'|'%2'|'%3'|%4|0|False|2|0|0|0|0|0|#1/1/1990#|#1/1/1990#|"
                          "#1/1/1990#|0|0|1|''|2|0|0|.01|1|''|''")
        .arg(description, comment, groupName)
        .arg(groupNumber);
}

// A file with just the two template tables. withRowColumns false leaves out the
// per-row columns of Components, as an older file lacks them.
std::unique_ptr<Database> makeTemplateFile(const TestHome &home, bool withRowColumns = true)
{
    auto db = Database::create(home.file(QStringLiteral("templates.mdb")));

    TableDef skills{QStringLiteral("Skills"), {}, {}};
    // The ID is assigned by the database and is not in the template list. insertRow returns it,
    // and the tests compare it with what the look-ups report.
    skills.fields.append({QStringLiteral("SkillID"), FieldType::Long, 0,
                          FieldAttribute::FixedSize | FieldAttribute::AutoIncrement});
    for (const QString &name : InitPreconfiguredSkills().fields)
        skills.fields.append(fieldOf(name));
    // The template list does not carry this column, so it is appended separately to complete the
    // table.
    skills.fields.append(fieldOf(QStringLiteral("SkillPositionList")));
    db->createTable(skills);

    TableDef components{QStringLiteral("Components"), {}, {}};
    components.fields.append({QStringLiteral("ComponentID"), FieldType::Long, 0,
                              FieldAttribute::FixedSize | FieldAttribute::AutoIncrement});
    const QStringList fields = InitPreconfiguredComponents().fields;
    // The first 26 fields describe the template itself and those from index 26 on belong to the
    // ten rows. Stopping at 26 therefore leaves out all 140 per-row columns and nothing else.
    for (qsizetype i = 0; i < (withRowColumns ? fields.size() : 26); ++i)
        components.fields.append(fieldOf(fields.at(i)));
    components.fields.append(fieldOf(QStringLiteral("ComponentRecalcNeeded")));
    db->createTable(components);
    return db;
}

// Writes a list element as the conversion does: every value bound.
qint64 insertRow(Database &db, const QString &table, const QStringList &fields,
                 const QVariantList &values)
{
    // One placeholder is made per field, so values must have the same length and order as fields.
    // Placeholders can stand for values only, which is why the table and column names are joined
    // into the statement text.
    const QStringList marks(fields.size(), QStringLiteral("?"));
    db.execute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + fields.join(u',') +
                   QStringLiteral(") values (") + marks.join(u',') + QStringLiteral(")"),
               values);
    // Read directly after the insert, before another statement on the same connection can change
    // it.
    return db.lastInsertId();
}

} // namespace

class TestPreconfiguredTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsHaveOneValuePerField_data()
    {
        QTest::addColumn<PreconfiguredList>("list");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<QString>("lastField");
        // The values follow the order of the addColumn calls: list, field count, row count, first
        // field, last field. A template added to or removed from a list needs its row count
        // changed here.
        QTest::newRow("log templates") << InitPreconfiguredSkills() << 9 << 19 << "SkillDescription"
                                       << "SkillPositionAvgLineColor";
        QTest::newRow("ranking templates")
            << InitPreconfiguredComponents() << 166 << 23 << "ComponentDescription"
            << "ComponentReverse10";
    }
    void listsHaveOneValuePerField()
    {
        QFETCH(PreconfiguredList, list);
        QFETCH(int, fieldCount);
        QFETCH(int, rowCount);
        QFETCH(QString, firstField);
        QFETCH(QString, lastField);

        QCOMPARE(list.fields.size(), fieldCount);
        QCOMPARE(list.fields.first(), firstField);
        QCOMPARE(list.fields.last(), lastField);
        // A set drops duplicates, so an equal size proves that the names are unique. Otherwise a
        // look-up by name could not reach the second of two equal fields.
        QCOMPARE(QSet<QString>(list.fields.begin(), list.fields.end()).size(), fieldCount);
        QCOMPARE(list.rows.size(), rowCount);
        QSet<QString> descriptions;
        for (const QVariantList &row : list.rows) {
            QCOMPARE(row.size(), fieldCount);
            descriptions.insert(row.first().toString());
        }
        // Descriptions must be unique within a list, since each template is later looked up among
        // all the others and has to be told apart from them.
        QCOMPARE(descriptions.size(), rowCount);
    }

    void everyValueHasItsColumnsType_data()
    {
        QTest::addColumn<PreconfiguredList>("list");
        QTest::newRow("log templates") << InitPreconfiguredSkills();
        QTest::newRow("ranking templates") << InitPreconfiguredComponents();
    }
    void everyValueHasItsColumnsType()
    {
        QFETCH(PreconfiguredList, list);
        for (const QVariantList &row : list.rows) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                const QVariant &value = row.at(i);
                const FieldDef field = fieldOf(list.fields.at(i));
                QVERIFY2(!Variant::isNull(value) && !Variant::isEmpty(value),
                         qPrintable(field.name));
                // Byte, Integer and Long columns have no case in the switch and keep this default,
                // because the lists hold whole numbers of each width as int.
                int expected = QMetaType::Int;
                switch (field.type) {
                case FieldType::Text:
                case FieldType::Memo:
                    expected = QMetaType::QString;
                    // A null QString compares equal to an empty one, so only this separate check
                    // ensures that an empty text was given as a real empty string.
                    QVERIFY2(!value.toString().isNull(), qPrintable(field.name));
                    // Memo columns have size 0 here and are not limited. A Text column gives the
                    // number of characters allowed, such as 50 for a description.
                    if (field.size > 0)
                        QVERIFY(value.toString().size() <= field.size);
                    break;
                case FieldType::Boolean:
                    expected = QMetaType::Bool;
                    break;
                case FieldType::Date:
                    expected = QMetaType::QDate;
                    break;
                case FieldType::Single:
                    expected = QMetaType::Float;
                    break;
                }
                QVERIFY2(value.typeId() == expected,
                         qPrintable(field.name + QStringLiteral(" holds ") + value.typeName()));
            }
        }
    }

    // The first and last templates of each list, value for value.
    void elementsReadAsTheirLiterals_data()
    {
        QTest::addColumn<PreconfiguredList>("list");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("expected");

        // The nine values stand in field order. Element 18 is the last of the 19 log templates, so
        // both ends of the list are pinned.
        QTest::newRow("Bench log template")
            << InitPreconfiguredSkills() << 0
            << "'Bench'|'Bench'|0|'Weights'|1|1|16776960|12566272|8421376";
        QTest::newRow("Weight log template")
            << InitPreconfiguredSkills() << 18
            << "'Weight'|'Bodyweight'|0|'Physical'|4|1|16777088|12566368|8421440";
        // The first row block is spelled out instead of built with rowLiterals. It pins the block
        // format itself, which the helper could otherwise get wrong in the same way throughout.
        QTest::newRow("Strength ranking template")
            << InitPreconfiguredComponents() << 0
            << QStringList{templateLiterals(
                               "Strength",
                               "Measures strength by totaling the bench, squat and dead lift",
                               "Combined Rankings", 1),
                           "True|2|0|0|'Bench'|1|1|#1/1/1990#|#1/1/1990#|#1/1/1990#|4|2|True|False",
                           rowLiterals(true, "Squat", 4, true),
                           rowLiterals(true, "Dead Lift", 0, true), inactiveRows(7)}
                   .join(u'|');
        // Six used blocks and four unused ones make ten. This template has the most used rows of
        // those compared here.
        QTest::newRow("Best Athlete ranking template")
            << InitPreconfiguredComponents() << 3
            << QStringList{templateLiterals("Best Athlete",
                                            "An overall measure of athletic ability.  Combines "
                                            "strength (bench, squat and dead lift) with "
                                            "speed/agility (40yd dash, shuttle and vertical jump)",
                                            "Combined Rankings", 1),
                           rowLiterals(true, "Bench", 4, true),
                           rowLiterals(true, "Squat", 4, true),
                           rowLiterals(true, "Dead Lift", 0, true),
                           rowLiterals(true, "40yd", 0, true),
                           rowLiterals(true, "Shuttle", 0, true),
                           rowLiterals(true, "Vertical", 0, true),
                           inactiveRows(4)}
                   .join(u'|');
        // The second block is inactive and has no source but still carries previous type 4, and
        // with it the 2 that follows. That is why it is written separately and only eight blocks
        // come from inactiveRows.
        QTest::newRow("Pull Ups ranking template")
            << InitPreconfiguredComponents() << 22
            << QStringList{templateLiterals("Pull Ups", "Pull Ups ranking", "Individual Rankings",
                                            2),
                           rowLiterals(true, "Pull Ups", 4, false),
                           rowLiterals(false, {}, 4, false), inactiveRows(8)}
                   .join(u'|');
    }
    void elementsReadAsTheirLiterals()
    {
        QFETCH(PreconfiguredList, list);
        QFETCH(int, element);
        QFETCH(QString, expected);
        QCOMPARE(literals(list.rows.at(element)), expected);
    }

    void averageLineColoursFollowTheLineColour()
    {
        const PreconfiguredList list = InitPreconfiguredSkills();
        // IndexOfFieldName gives 0 for an unknown name, so a misspelt column would read the
        // description, which toInt turns into 0 instead of reporting an error.
        const auto column = [&](const QVariantList &row, const char *name) {
            return row.at(IndexOfFieldName(list.fields, QString::fromLatin1(name))).toInt();
        };
        for (const QVariantList &row : list.rows) {
            const int line = column(row, "SkillLineColor");
            int team = 0;
            int position = 0;
            // Each 8-bit channel is scaled by itself, so nothing carries over into its neighbour.
            // Bench has 16776960, which is FFFF00 in hex: 255 * 3 / 4 is 191 and (255 + 1) / 2 is
            // 128, giving BFBF00 or 12566272 for the team and 808000 or 8421376 for the position.
            for (int shift = 0; shift <= 16; shift += 8) {
                const int channel = (line >> shift) & 0xff;
                team |= (channel * 3 / 4) << shift;
                position |= ((channel + 1) / 2) << shift;
            }
            QCOMPARE(column(row, "SkillTeamAvgLineColor"), team);
            QCOMPARE(column(row, "SkillPositionAvgLineColor"), position);
        }
    }

    void rankingTemplatesDrawOnTheLogTemplates()
    {
        const PreconfiguredList skills = InitPreconfiguredSkills();
        const PreconfiguredList components = InitPreconfiguredComponents();
        // Ranking templates refer to log templates by description, the first value of a row.
        // Renaming a log template therefore means renaming it in the ranking templates too.
        QSet<QString> skillNames;
        for (const QVariantList &row : skills.rows)
            skillNames.insert(row.first().toString());

        QSet<QString> individual;
        for (const QVariantList &row : components.rows) {
            const auto value = [&](const QString &name) {
                return row.at(IndexOfFieldName(components.fields, name));
            };
            for (int n = 1; n <= 10; ++n) {
                const QString source = value("ComponentSourceName" + QString::number(n)).toString();
                // A row is active exactly when it names a source. An active row without one, or a
                // source on an inactive row, fails here.
                QCOMPARE(value("ComponentRowActive" + QString::number(n)).toBool(),
                         !source.isEmpty());
                QVERIFY2(source.isEmpty() || skillNames.contains(source), qPrintable(source));
            }
            // A template in group 2 ranks a single log template and must carry the same name as
            // its first source.
            if (value("ComponentGroupNumber").toInt() == 2) {
                QCOMPARE(value("ComponentSourceName1").toString(), row.first().toString());
                individual.insert(row.first().toString());
            }
        }
        // This works in both directions: each log template needs its own individual ranking, and
        // no individual ranking may lack a log template. A new log template therefore has to come
        // with a ranking template.
        QCOMPARE(individual, skillNames);
    }

    void indexOfFieldName_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        const QStringList skills = InitPreconfiguredSkills().fields;
        const QStringList components = InitPreconfiguredComponents().fields;
        QTest::newRow("first") << skills << "SkillDescription" << 0;
        QTest::newRow("inside") << skills << "SkillGroupName" << 3;
        // With 26 leading fields and ten rows of 14, the last index is 26 + 140 - 1 = 165.
        // ComponentSource1 is at 27, just behind ComponentRowActive1 at 26.
        QTest::newRow("last row's last") << components << "ComponentReverse10" << 165;
        QTest::newRow("row name not template name") << components << "ComponentSource1" << 27;
        // A missing name gives 0, the same as the first field. A caller that must tell the two
        // apart has to compare the name at the returned index.
        QTest::newRow("missing") << skills << "SkillPositionList" << 0;
        QTest::newRow("case counts") << skills << "skillgroupname" << 0;
        QTest::newRow("no fields") << QStringList() << "SkillDescription" << 0;
    }
    void indexOfFieldName()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(IndexOfFieldName(fields, name), index);
    }

    // What the conversion writes from a list must be found current on the next
    // check, or every opening would propose a conversion again.
    void everyStoredElementIsFoundCurrent_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("log templates") << "Skills";
        QTest::newRow("ranking templates") << "Components";
    }
    void everyStoredElementIsFoundCurrent()
    {
        QFETCH(QString, table);
        // Declared before db, so it is destroyed after it, and the database object is gone before
        // the home that provided its file.
        TestHome home;
        auto db = makeTemplateFile(home);
        const bool skills = table == QLatin1String("Skills");
        const PreconfiguredList list =
            skills ? InitPreconfiguredSkills() : InitPreconfiguredComponents();
        const LookUp lookUp = skills ? &FindPreconfiguredSkill : &FindPreconfiguredComponent;

        // All templates are stored before the first look-up, so each look-up must pick its own row
        // out of the full table and not just the only one present.
        QList<qint64> ids;
        for (const QVariantList &row : list.rows)
            ids.append(insertRow(*db, table, list.fields, row));
        for (qsizetype i = 0; i < list.rows.size(); ++i) {
            // Both outputs are reset for each template, so a result left from the one before
            // cannot pass for a new one.
            bool found = false;
            qint64 id = 0;
            lookUp(*db, list.fields, list.rows.at(i), found, id);
            QVERIFY2(found, qPrintable(list.rows.at(i).first().toString()));
            QCOMPARE(id, ids.at(i));
        }
    }

    void logTemplateLookUp_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("storedValue");
        QTest::addColumn<bool>("expectFound");
        QTest::addColumn<bool>("expectID");

        // The last two columns tell three outcomes apart. True and true is a current copy, false
        // and true is an outdated copy whose id is still reported, and false and false means no
        // copy was recognised. An invalid QVariant stores nothing.
        QTest::newRow("missing") << QString() << QVariant() << false << false;
        QTest::newRow("group name differs")
            << "SkillGroupName" << QVariant(QStringLiteral("Strength")) << false << true;
        QTest::newRow("direction differs")
            << "SkillImprovementDirection" << QVariant(2) << false << true;
        QTest::newRow("group name is Null") << "SkillGroupName" << Variant::null() << false << true;
        // A changed comment, group number or colour does not make a stored copy outdated. Only the
        // differences expected as false above, in group name and direction, do.
        QTest::newRow("comment differs")
            << "SkillComment" << QVariant(QStringLiteral("Bench press")) << true << true;
        QTest::newRow("group number differs") << "SkillGroupNumber" << QVariant(7) << true << true;
        QTest::newRow("colour differs") << "SkillLineColor" << QVariant(255) << true << true;
        // A row that belongs to a log is not treated as the template, even with the same
        // description, so not even its id is reported.
        QTest::newRow("in a log group") << "SkillLogID" << QVariant(5) << false << false;
    }
    void logTemplateLookUp()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, storedValue);
        QFETCH(bool, expectFound);
        QFETCH(bool, expectID);
        lookUpChangedBench(QStringLiteral("Skills"), InitPreconfiguredSkills(),
                           &FindPreconfiguredSkill, column, storedValue, expectFound, expectID);
    }

    void rankingTemplateLookUp_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("storedValue");
        QTest::addColumn<bool>("expectFound");
        QTest::addColumn<bool>("expectID");

        QTest::newRow("missing") << QString() << QVariant() << false << false;
        // Comment, previous type and the bound log template may differ without making the copy
        // outdated, so a template already in use is still found current.
        QTest::newRow("comment differs")
            << "ComponentComment" << QVariant(QStringLiteral("Bench")) << true << true;
        QTest::newRow("row 1 previous type differs")
            << "ComponentPreviousType1" << QVariant(0) << true << true;
        QTest::newRow("row 1 log template bound")
            << "ComponentSourceChildID1" << QVariant(12) << true << true;
        // From here to the last reversed row, each single difference makes the copy outdated while
        // its id is still returned. Changing row 10 shows that the comparison reaches the last
        // row.
        QTest::newRow("group number differs")
            << "ComponentGroupNumber" << QVariant(1) << false << true;
        QTest::newRow("group name differs")
            << "ComponentGroupName" << QVariant(QStringLiteral("Mine")) << false << true;
        QTest::newRow("formula is Null") << "ComponentFormula" << Variant::null() << false << true;
        QTest::newRow("rounding multiple differs")
            << "ComponentResultRoundingMultiple" << QVariant(0.02f) << false << true;
        QTest::newRow("row 1 source differs")
            << "ComponentSourceName1" << QVariant(QStringLiteral("Squat")) << false << true;
        QTest::newRow("row 2 ranks") << "ComponentRankIt2" << QVariant(true) << false << true;
        QTest::newRow("row 10 reversed") << "ComponentReverse10" << QVariant(true) << false << true;
        // As with log templates, a row with a parent ID other than 0 is no template copy, and the
        // id stays 0.
        QTest::newRow("in a ranking group")
            << "ComponentRankingID" << QVariant(3) << false << false;
    }
    void rankingTemplateLookUp()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, storedValue);
        QFETCH(bool, expectFound);
        QFETCH(bool, expectID);
        lookUpChangedBench(QStringLiteral("Components"), InitPreconfiguredComponents(),
                           &FindPreconfiguredComponent, column, storedValue, expectFound, expectID);
    }

    void olderRankingTemplateIsJudgedOnTheColumnsItHas()
    {
        TestHome home;
        auto db = makeTemplateFile(home, false);
        const PreconfiguredList list = InitPreconfiguredComponents();
        const QVariantList bench = list.rows.at(4);
        // Fields and values are cut at the same point so that they still match one to one. The
        // look-up below gets the full list of 166 fields, although the table has no per-row
        // columns, and must still find the copy current.
        const qint64 stored =
            insertRow(*db, QStringLiteral("Components"), list.fields.mid(0, 26), bench.mid(0, 26));
        bool found = false;
        qint64 id = 0;
        FindPreconfiguredComponent(*db, list.fields, bench, found, id);
        QVERIFY(found);
        QCOMPARE(id, stored);
    }

    void failingLookUps()
    {
        TestHome home;
        // This database has no tables at all. The two look-ups differ here: the one for ranking
        // templates reports that nothing was found, while the one for log templates throws.
        auto db = Database::create(home.file(QStringLiteral("empty.mdb")));
        bool found = false;
        qint64 id = 0;
        const PreconfiguredList components = InitPreconfiguredComponents();
        FindPreconfiguredComponent(*db, components.fields, components.rows.first(), found, id);
        QVERIFY(!found);
        QCOMPARE(id, qint64(0));

        const PreconfiguredList skills = InitPreconfiguredSkills();
        QVERIFY_THROWS_EXCEPTION(
            NumberedError,
            FindPreconfiguredSkill(*db, skills.fields, skills.rows.first(), found, id));
        // The outputs must still read false and 0 after the exception, so a caller that catches it
        // sees no half-finished result.
        QVERIFY(!found);
        QCOMPARE(id, qint64(0));
    }

    void oldestOfTwoStoredCopiesDecides()
    {
        TestHome home;
        auto db = makeTemplateFile(home);
        const PreconfiguredList list = InitPreconfiguredSkills();
        // Only the group name is changed, which is enough to make a copy outdated. This copy goes
        // in first, followed by an unchanged one.
        QVariantList outdated = list.rows.first();
        outdated[IndexOfFieldName(list.fields, QStringLiteral("SkillGroupName"))] =
            QStringLiteral("Strength");
        const qint64 oldest = insertRow(*db, QStringLiteral("Skills"), list.fields, outdated);
        insertRow(*db, QStringLiteral("Skills"), list.fields, list.rows.first());

        bool found = false;
        qint64 id = 0;
        FindPreconfiguredSkill(*db, list.fields, list.rows.first(), found, id);
        // The current second copy does not help: the first one is judged, found outdated, and its
        // id is the one returned.
        QVERIFY(!found);
        QCOMPARE(id, oldest);
    }

private:
    // Stores the Bench template of the list with one column changed (none when
    // column is empty, nothing at all when storedValue is invalid) and looks it
    // up.
    void lookUpChangedBench(const QString &table, const PreconfiguredList &list, LookUp lookUp,
                            const QString &column, const QVariant &storedValue, bool expectFound,
                            bool expectID)
    {
        TestHome home;
        auto db = makeTemplateFile(home);
        // Bench is element 0 of the log templates but element 4 of the ranking templates, after
        // the four combined ones. The check on the next line catches a list whose order has
        // changed.
        const QVariantList bench = list.rows.at(table == QLatin1String("Skills") ? 0 : 4);
        QCOMPARE(bench.first().toString(), QStringLiteral("Bench"));
        qint64 stored = 0;
        if (storedValue.isValid()) {
            QVariantList changed = bench;
            const int at = IndexOfFieldName(list.fields, column);
            // An unknown column would give index 0 and overwrite the description, so the name is
            // confirmed before the value is replaced.
            QCOMPARE(list.fields.at(at), column);
            changed[at] = storedValue;
            stored = insertRow(*db, table, list.fields, changed);
        }
        bool found = false;
        qint64 id = 0;
        // The look-up gets the unchanged template, so the one altered column is the only
        // difference between it and the stored row.
        lookUp(*db, list.fields, bench, found, id);
        // A failing check returns from this helper only and not from the calling test, so the
        // tests call it as their last step.
        QCOMPARE(found, expectFound);
        // When an id is expected it must be that of the row just inserted. Otherwise it must still
        // be the 0 set before the call.
        QCOMPARE(id, expectID ? stored : qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestPreconfiguredTemplates)
#include "tst_preconfiguredtemplates.moc"
