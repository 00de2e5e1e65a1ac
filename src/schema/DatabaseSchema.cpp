/*
 * Holds the expected database layout as code and turns it into the forms that checks and upgrades
 * use. One small function per table lists its columns in a compact notation; expectedTables() puts
 * the tables in order, and schemaField() expands each column into a full SchemaField.
 * InitDatabaseSchema() stores the resulting flat list in one program-wide place, and
 * SchemaFields() fills it on first use. The Expected... functions derive table, field and index
 * definitions from that list, and they rely on the columns of a table standing next to each other.
 */
#include "schema/DatabaseSchema.h"

#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "common/Today.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"

#include <QDate>

namespace {

// The role of a column in its table.
enum class Key
{
    None,
    // An auto-increment number with a unique index of its own, besides the table's "PrimaryKey"
    // index.
    Primary,
    // A reference to a row of another table. It gets an index that is not unique, since many rows
    // can share one parent.
    Parent,
    // Sets the Required flag and asks for no index.
    Required
};
// The value rows already in a table receive when the column is added.
enum class Initial
{
    None,
    Zero,
    One,
    // The day on which the schema list was filled, not the day on which a row receives the value.
    Today,
    True
};

struct Column
{
    QString name;
    int type;
    // Counts for Text columns only; schemaField() stores 0 for the other types.
    int size = 0;
    Key key = Key::None;
    Initial initial = Initial::None;
};

// The order of the columns matters: a column's place, counted from 1, becomes its ordinal
// position.
struct Table
{
    QString name;
    QList<Column> columns;
};

using namespace FieldType;

// Gives a Long column, to which schemaField() adds the auto-increment attribute and the index
// flags.
Column pk(const QString &name)
{
    return {name, Long, 0, Key::Primary};
}
// The type is Long to match the keys that pk() makes.
Column parent(const QString &name, Initial initial = Initial::None)
{
    return {name, Long, 0, Key::Parent, initial};
}
Column text(const QString &name, int size)
{
    return {name, Text, size};
}
// For columns that need neither a size nor a key role. Text columns go through text() instead,
// because a size of 0 would be stored for them here.
Column col(const QString &name, int type, Initial initial = Initial::None)
{
    return {name, type, 0, Key::None, initial};
}

Table programs()
{
    // ProgramExpanded is written out in full because none of the helpers sets Key::Required.
    return {"Programs",
            {pk("ProgramID"),
             text("ProgramDescription", 50),
             col("ProgramType", Integer),
             {"ProgramExpanded", Boolean, 0, Key::Required}}};
}

Table bars()
{
    Table t{"Bars",
            {pk("BarID"), parent("BarProgramID", Initial::Zero), text("BarDescription", 50),
             col("BarBarWeight", Integer)}};
    // The two columns of a plate stay side by side: plate 1 takes positions 5 and 6, plate 10
    // takes 23 and 24. Two separate loops would give other ordinal positions.
    for (int n = 1; n <= 10; ++n) {
        const QString i = QString::number(n);
        t.columns << col("BarPlateInUse" + i, Boolean) << col("BarPlateWeight" + i, Single);
    }
    return t;
}

Table sports()
{
    Table t{"Sports",
            {pk("SportID"), text("SportDescription", 50), parent("SportProgramID"),
             col("SportExpanded", Boolean)}};
    // Two seasons, four parts and two ends give 16 date columns, at positions 5 to 20. The empty
    // part stands for the season itself, so the first names are SportThisSeasonBeginDate,
    // SportThisSeasonEndDate and SportThisPreSeasonBeginDate.
    for (const char *season : {"This", "Last"}) {
        for (const char *part : {"", "Pre", "Game", "Off"}) {
            for (const char *end : {"Begin", "End"}) {
                t.columns << col(
                    QStringLiteral("Sport%1%2Season%3Date")
                        .arg(QLatin1String(season), QLatin1String(part), QLatin1String(end)),
                    Date, Initial::Today);
            }
        }
    }
    for (const char *group : {"Logs", "Rankings", "Cards", "Teams", "Templates"})
        t.columns << col(QStringLiteral("Sport%1Expanded").arg(QLatin1String(group)), Boolean);
    return t;
}

Table positions()
{
    return {"Positions",
            {pk("PositionID"), parent("PositionSportID"), text("PositionDescription", 50),
             text("PositionGroup", 50)}};
}

Table workouts()
{
    Table t{"Workouts",
            {pk("WorkoutID"), text("WorkoutDescription", 50), parent("WorkoutSportID")}};
    // Unlike the plates of a bar, these columns are grouped by kind: the five WorkoutSortBy
    // columns take positions 4 to 8, the five WorkoutSelected columns 9 to 13.
    for (int n = 1; n <= 5; ++n)
        t.columns << text("WorkoutSortBy" + QString::number(n), 50);
    for (int n = 1; n <= 5; ++n)
        t.columns << text("WorkoutSelected" + QString::number(n), 50);
    return t;
}

Table pages()
{
    return {"Pages",
            {pk("PageID"),
             parent("PageWorkoutID"),
             text("PageDescription", 50),
             col("PageNumber", Integer),
             col("PageInUse", Boolean),
             col("PageVisible", Boolean),
             col("PageSheetOrientation", Byte),
             col("PageSheetSize", Integer),
             col("PageSheetWidth", Single),
             col("PageSheetHeight", Single),
             col("PagePagesPerSheet", Byte),
             col("PageColumnsPerSheet", Byte),
             col("PageRowsPerSheet", Byte),
             col("PageDrawBorders", Boolean),
             col("PageCardStyle", Byte),
             col("PageMarginTop", Single),
             col("PageMarginBottom", Single),
             col("PageMarginLeft", Single),
             col("PageMarginRight", Single),
             col("PageWidth", Single),
             col("PageHeight", Single),
             col("PageHorizontalSpace", Single),
             col("PageVerticalSpace", Single),
             col("PageSheetContents", Memo),
             col("PageGridContents", Memo),
             col("PageQuickReportContents", Memo)}};
}

Table logs()
{
    return {"Logs",
            {pk("LogID"), text("LogDescription", 50), parent("LogSportID"),
             col("LogExpanded", Boolean)}};
}

// CheckDatabase() names five of these columns as the ones the skill look-up reads. A column
// renamed here must be renamed there too, or the preconfigured skills all count as missing.
Table skills()
{
    return {"Skills",
            {pk("SkillID"), text("SkillDescription", 50), text("SkillComment", 250),
             parent("SkillLogID"), text("SkillGroupName", 50),
             col("SkillGroupNumber", Integer, Initial::Zero),
             col("SkillImprovementDirection", Byte), col("SkillLineColor", Long),
             col("SkillTeamAvgLineColor", Long), col("SkillPositionAvgLineColor", Long),
             col("SkillPositionList", Memo)}};
}

Table rankings()
{
    return {"Rankings",
            {pk("RankingID"), text("RankingDescription", 50), parent("RankingSportID"),
             col("RankingExpanded", Boolean)}};
}

// The preconfigured component templates fill these columns by name, so a renamed column must also
// be changed in componentFields() and in the look-up list of CheckDatabase().
Table components()
{
    Table t{"Components",
            {pk("ComponentID"),
             text("ComponentDescription", 50),
             text("ComponentComment", 250),
             text("ComponentGroupName", 250),
             col("ComponentGroupNumber", Integer, Initial::Zero),
             parent("ComponentRankingID"),
             col("ComponentRecalcNeeded", Boolean),
             col("ComponentExpanded", Boolean),
             col("ComponentMode", Byte),
             col("ComponentSource", Byte),
             col("ComponentSourceParentID", Long),
             col("ComponentSourceChildID", Long),
             col("ComponentSourceType", Byte),
             col("ComponentTimeFrame", Byte),
             col("ComponentDate", Date),
             col("ComponentBeginDate", Date),
             col("ComponentEndDate", Date),
             col("ComponentPreviousType", Byte),
             col("ComponentPreviousValue", Single),
             col("ComponentCalculationType", Byte),
             col("ComponentFormula", Memo),
             col("ComponentResultSort", Byte),
             col("ComponentResultDecimalPlaces", Byte),
             col("ComponentResultRoundingType", Byte),
             col("ComponentResultRoundingMultiple", Single),
             col("ComponentResultTie", Byte, Initial::One),
             col("ComponentPositionList", Memo),
             col("ComponentPositionActive", Memo)}};
    // Each of the ten rows adds 14 columns after the 28 fixed ones. Row 1 starts at position 29
    // and row 2 at 43, and ComponentReverse10 ends the table at 168.
    for (int n = 1; n <= 10; ++n) {
        const QString i = QString::number(n);
        t.columns << col("ComponentRowActive" + i, Boolean) << col("ComponentSource" + i, Byte)
                  << col("ComponentSourceParentID" + i, Long)
                  << col("ComponentSourceChildID" + i, Long) << text("ComponentSourceName" + i, 50)
                  << col("ComponentSourceType" + i, Byte) << col("ComponentTimeFrame" + i, Byte)
                  << col("ComponentDate" + i, Date) << col("ComponentBeginDate" + i, Date)
                  << col("ComponentEndDate" + i, Date) << col("ComponentPreviousType" + i, Byte)
                  << col("ComponentPreviousValue" + i, Single)
                  << col("ComponentRankIt" + i, Boolean) << col("ComponentReverse" + i, Boolean);
    }
    return t;
}

Table teams()
{
    return {"Teams",
            {pk("TeamID"), text("TeamDescription", 50), parent("TeamSportID"),
             col("TeamExpanded", Boolean), col("TeamLogsExpanded", Boolean),
             col("TeamRankingsExpanded", Boolean), col("TeamCardsExpanded", Boolean),
             col("TeamAthletesExpanded", Boolean)}};
}

// The three position references are parent columns of their own, so each of them gets an index.
Table athletes()
{
    return {"Athletes",
            {pk("AthleteID"),
             parent("AthleteTeamID"),
             parent("AthletePositionID"),
             parent("AthletePositionID2"),
             parent("AthletePositionID3"),
             text("AthleteFirstName", 50),
             text("AthleteLastName", 50),
             text("AthleteIDNumber", 50),
             col("AthleteGrade", Integer),
             col("AthleteDOB", Date),
             col("AthleteWeight", Single),
             col("AthleteHeight", Single),
             text("AthleteParent", 50),
             text("AthleteAddress1", 50),
             text("AthleteAddress2", 50),
             text("AthleteCity", 50),
             text("AthleteState", 25),
             text("AthleteZip", 15),
             text("AthleteHomePhone", 25),
             text("AthleteEmail", 50),
             text("AthleteEmergencyContact", 50),
             text("AthleteEmergencyPhone", 25),
             col("AthleteLineColor", Long)}};
}

Table history()
{
    return {"History",
            {pk("HistoryID"), parent("HistorySheetID"), col("HistoryDate", Date),
             col("HistoryValue", Single), col("HistoryBadTest", Boolean),
             col("HistoryNeedRetest", Boolean)}};
}

Table readings()
{
    return {"Readings",
            {pk("ReadingID"), parent("ReadingMeasureID"), parent("ReadingComponentID"),
             col("ReadingTeamTotal", Single), col("ReadingTeamRank", Long),
             col("ReadingPositionTotal", Single), col("ReadingPositionRank", Long),
             col("ReadingSportTotal", Single), col("ReadingSportRank", Long),
             col("ReadingInvalid", Boolean)}};
}

Table tokens()
{
    return {"Tokens",
            {pk("TokenID"), text("TokenDescription", 50), text("TokenTag", 50),
             col("TokenOrder", Integer)}};
}

// No column here has a key role, so the table is expected without any index. The size of Password
// comes from PasswordHash, which keeps the column in step with the hashes stored in it. The
// columns with Initial::True are switched on for users who were in the file before the column was
// added.
Table users()
{
    return {"Users",
            {text("UserID", 50),
             text("Password", PasswordHash::MaxLength),
             col("AccessLevel", Integer),
             col("AccessList", Memo),
             text("UserName", 50),
             col("Disabled", Boolean),
             col("PasswordEditableByUser", Boolean),
             col("PasswordCanExpire", Boolean),
             col("PasswordExpiresAfter", Integer),
             col("PasswordDate", Date),
             col("ExpandedNodes", Memo),
             col("NavigationPaneWidth", Integer),
             col("NavigationPaneFontSize", Single),
             col("DetailPaneFontSize", Single),
             col("NavigationTooltipsActive", Boolean, Initial::True),
             col("DetailTooltipsActive", Boolean, Initial::True),
             col("ShowColorLegends", Boolean, Initial::True),
             col("MobileDeviceType", Byte),
             text("MobileDeviceName", 50),
             text("MobileDevicePassword", 50)}};
}

// ConfigName has no unique index, so the layout itself does not rule out two rows for one option.
Table config()
{
    return {"Config",
            {text("ConfigName", 50), text("ConfigDescription", 50), text("ConfigValue", 100)}};
}

// An assignment table: a key and two parent references.
Table link(const QString &table, const QString &prefix, const QString &first, const QString &second)
{
    // The prefix goes in front of all three names: "Card", "Athlete" and "Workout" give CardID,
    // CardAthleteID and CardWorkoutID.
    return {table,
            {pk(prefix + "ID"), parent(prefix + first + "ID"), parent(prefix + second + "ID")}};
}

// This order is the schema order that the other functions pass on. A table stands after the ones
// its parent columns are named for, as Sheets does after Books and Skills, so that going through
// the list in order meets parents first.
QList<Table> expectedTables()
{
    return {programs(),
            bars(),
            sports(),
            positions(),
            workouts(),
            pages(),
            logs(),
            skills(),
            rankings(),
            components(),
            teams(),
            athletes(),
            link("Cards", "Card", "Athlete", "Workout"),
            link("Books", "Book", "Athlete", "Log"),
            link("Sheets", "Sheet", "Book", "Skill"),
            history(),
            link("Measures", "Measure", "Athlete", "Ranking"),
            readings(),
            tokens(),
            users(),
            config()};
}

// An invalid QVariant means that the column has no initial value.
QVariant initialValue(Initial initial)
{
    switch (initial) {
    case Initial::None:
        return {};
    // One 16-bit number serves columns of different types: BarProgramID is a Long, the group
    // numbers are Integer, and ComponentResultTie, which starts at 1, is a Byte.
    case Initial::Zero:
        return QVariant::fromValue<qint16>(0);
    case Initial::One:
        return QVariant::fromValue<qint16>(1);
    case Initial::Today:
        return Today();
    case Initial::True:
        return true;
    }
    return {};
}

// Expands the short form into the complete description. For example, text("LogDescription", 50) in
// second place becomes a variable-size field of 50 characters with ordinal position 2 that may
// hold an empty string and has no index.
SchemaField schemaField(const QString &table, const Column &c, int ordinal)
{
    SchemaField f;
    f.TableName = table;
    f.FieldName = c.name;
    f.Type = c.type;
    f.OrdinalPosition = ordinal;
    const bool textual = c.type == Text || c.type == Memo;
    f.Size = c.type == Text ? c.size : 0;
    f.AllowZeroLength = textual;
    f.Attributes = textual ? FieldAttribute::VariableSize : FieldAttribute::FixedSize;
    // This replaces the attributes set just above and has to come after them. Required stays false
    // for a key column; its "PrimaryKey" index asks for a value instead.
    if (c.key == Key::Primary) {
        f.Attributes = FieldAttribute::FixedSize | FieldAttribute::AutoIncrement;
        f.Indexed = f.Unique = f.Primary = true;
    }
    // The earlier value is kept in the expression, because a primary key is already marked as
    // indexed at this point.
    f.Indexed = f.Indexed || c.key == Key::Parent;
    f.Required = c.key == Key::Required;
    f.InitialValue = initialValue(c.initial);
    return f;
}

// The list is a local static, so it is constructed on the first call and does not depend on the
// order in which source files initialise their globals.
QList<SchemaField> &schemaFields()
{
    static QList<SchemaField> fields;
    return fields;
}

} // namespace

void InitDatabaseSchema()
{
    // The new list is built aside and moved in at the end, so an exception on the way leaves the
    // old one untouched. References to single fields and iterators taken from SchemaFields() are
    // no longer valid after the move.
    QList<SchemaField> fields;
    fields.reserve(SchemaFieldCount);
    for (const Table &t : expectedTables()) {
        // Ordinal positions start again at 1 in each table.
        int ordinal = 0;
        for (const Column &c : t.columns)
            fields << schemaField(t.name, c, ++ordinal);
    }
    // Adding or removing a column calls for a new SchemaFieldCount. The assertion notices a
    // mismatch in debug builds only.
    Q_ASSERT(fields.size() == SchemaFieldCount);
    schemaFields() = std::move(fields);
}

// The reference is to the shared list itself, so a later InitDatabaseSchema() changes what its
// holder sees.
const QList<SchemaField> &SchemaFields()
{
    if (schemaFields().isEmpty())
        InitDatabaseSchema();
    return schemaFields();
}

QStringList ExpectedTableNames()
{
    QStringList names;
    for (const SchemaField &f : SchemaFields()) {
        // Comparing with the last name alone is enough because a table's fields are adjacent. A
        // table split into two runs would be listed twice.
        if (names.isEmpty() || names.last() != f.TableName)
            names << f.TableName;
    }
    return names;
}

FieldDef ExpectedFieldDef(const SchemaField &field)
{
    FieldDef def;
    def.name = field.FieldName;
    def.type = field.Type;
    def.size = field.Size;
    def.attributes = field.Attributes;
    def.ordinalPosition = field.OrdinalPosition;
    def.allowZeroLength = field.AllowZeroLength;
    def.required = field.Required;
    return def;
}

// The flags are copied from the field. ProgramID gets a primary, unique index, while a parent
// column such as SportProgramID gets a plain one.
IndexDef ExpectedFieldIndex(const SchemaField &field)
{
    IndexDef index;
    index.name = field.FieldName;
    index.fields = {field.FieldName};
    index.primary = field.Primary;
    index.unique = field.Unique;
    index.required = field.Required;
    return index;
}

// Unique and required are set here, while the primary flag goes to the index that
// ExpectedFieldIndex() makes. A key column thus ends up with two indexes over the same field.
IndexDef ExpectedPrimaryKeyIndex(const QString &fieldName)
{
    IndexDef index;
    index.name = QLatin1String(PrimaryKeyIndexName);
    index.fields = {fieldName};
    index.unique = true;
    index.required = true;
    return index;
}

TableDef ExpectedTableDef(const QString &table)
{
    TableDef def;
    def.name = table;
    for (const SchemaField &f : SchemaFields()) {
        // Fields marked DeleteField are left out, so a table created from this definition does not
        // get them.
        if (f.TableName != table || f.DeleteField)
            continue;
        def.fields << ExpectedFieldDef(f);
        // For LogID both conditions hold, which gives the indexes LogID and PrimaryKey in that
        // order. LogSportID adds only its own.
        if (f.Indexed)
            def.indexes << ExpectedFieldIndex(f);
        if (f.Primary)
            def.indexes << ExpectedPrimaryKeyIndex(f.FieldName);
    }
    // The name is compared exactly, so a different letter case also ends here.
    if (def.fields.isEmpty())
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("ExpectedTableDef"),
                            QStringLiteral("The expected schema has no table %1.").arg(table));
    return def;
}

// Each name scans the whole field list again, 21 passes over 369 fields, so a caller that needs
// the result repeatedly does better to keep it.
QList<TableDef> ExpectedTableDefs()
{
    QList<TableDef> tables;
    for (const QString &table : ExpectedTableNames())
        tables.append(ExpectedTableDef(table));
    return tables;
}
