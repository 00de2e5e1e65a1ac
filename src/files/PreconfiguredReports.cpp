/*
 * Reads the report templates from the program's resources and inserts them as Workouts rows with
 * their Pages rows. AddTo() parses reports.json, then for each template inserts the workout, takes
 * its new ID and has addSection() insert the sections under it. collect() turns JSON objects into
 * parallel lists of column names and bound values, accepting just the names in the two column
 * tables. Data that fails a check ends in damaged(), whose exception leaves the transaction
 * uncommitted.
 */
#include "files/PreconfiguredReports.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "schema/InsertStatement.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

// Outside any namespace, as the resource system requires.
static void initReportResources()
{
    // Registers the resource files, which a linker may leave out when they sit in a static
    // library. It has to run before the first readFile().
    Q_INIT_RESOURCE(reports);
}

namespace PreconfiguredReports {

namespace {

const QString Folder = QStringLiteral(":/reports/");
const QString Source = QStringLiteral("PreconfiguredReports");

// Declared as never returning, which lets bound() end in a call to it without a return value.
[[noreturn]] void damaged(const QString &what)
{
    throw NumberedError(DbErrors::CannotWrite, Source,
                        QStringLiteral("The report templates of a new file cannot be read: ") +
                            what);
}

// The columns the kept data may set, with how each is bound. Only these names
// reach a statement.
enum class Kind
{
    Text,
    Number,
    Flag
};
struct Column
{
    const char *name;
    Kind kind;
};

// Each name is both the key in the JSON data and the column in the statement, so the two must be
// spelled alike. A new key in the data needs an entry here, or collect() refuses the whole
// template.
constexpr Column WorkoutColumns[] = {
    {"WorkoutDescription", Kind::Text}, {"WorkoutSortBy1", Kind::Text},
    {"WorkoutSortBy2", Kind::Text},     {"WorkoutSortBy3", Kind::Text},
    {"WorkoutSortBy4", Kind::Text},     {"WorkoutSortBy5", Kind::Text},
    {"WorkoutSelected1", Kind::Text},   {"WorkoutSelected2", Kind::Text},
    {"WorkoutSelected3", Kind::Text},   {"WorkoutSelected4", Kind::Text},
    {"WorkoutSelected5", Kind::Text},
};

constexpr Column PageColumns[] = {
    {"PageDescription", Kind::Text},
    {"PageNumber", Kind::Number},
    {"PageInUse", Kind::Flag},
    {"PageVisible", Kind::Flag},
    {"PageSheetOrientation", Kind::Number},
    {"PageSheetSize", Kind::Number},
    {"PageSheetWidth", Kind::Number},
    {"PageSheetHeight", Kind::Number},
    {"PagePagesPerSheet", Kind::Number},
    {"PageColumnsPerSheet", Kind::Number},
    {"PageRowsPerSheet", Kind::Number},
    {"PageDrawBorders", Kind::Flag},
    {"PageCardStyle", Kind::Number},
    {"PageMarginTop", Kind::Number},
    {"PageMarginBottom", Kind::Number},
    {"PageMarginLeft", Kind::Number},
    {"PageMarginRight", Kind::Number},
    {"PageHorizontalSpace", Kind::Number},
    {"PageVerticalSpace", Kind::Number},
    {"PageWidth", Kind::Number},
    {"PageHeight", Kind::Number},
};

// The column a section's contents file fills, by its style (rich text, grid,
// columnar).
const QString ContentsColumns[] = {QStringLiteral("PageSheetContents"),
                                   QStringLiteral("PageGridContents"),
                                   QStringLiteral("PageQuickReportContents")};
// This key holds the name of a contents file, not a column value, so collect() has to be told to
// let it pass.
const QString ContentsKey = QStringLiteral("contents");

QVariant bound(const QJsonValue &value, Kind kind, const QString &name)
{
    switch (kind) {
    case Kind::Text:
        if (value.isString())
            return value.toString();
        break;
    case Kind::Number:
        if (value.isDouble()) {
            const double number = value.toDouble();
            // JSON has a single number type, so whole values are bound as integers and the others
            // as they are: 3.0 becomes 3 while 0.5 stays 0.5. The size limit keeps the conversion
            // to an integer within range.
            if (number == std::trunc(number) && std::abs(number) < 1e9)
                return qint64(number);
            return number;
        }
        break;
    case Kind::Flag:
        if (value.isBool())
            return value.toBool() ? 1 : 0;
        break;
    }
    // A value whose JSON type does not match its column arrives here; nothing is converted, so the
    // text "1" is refused for a number.
    damaged(QStringLiteral("the value of %1 is of the wrong kind").arg(name));
}

// The object's values for the known columns, in the list's order; a key that
// is not a column (other than those allowed) makes the data damaged.
template <std::size_t N>
void collect(const QJsonObject &object, const Column (&columns)[N], const QStringList &allowed,
             QStringList &fields, QVariantList &values)
{
    // All keys are checked before a value is taken, so a misspelt column stops the load instead of
    // being silently left out.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        bool known = allowed.contains(key);
        for (const Column &column : columns)
            known = known || key == QLatin1String(column.name);
        if (!known)
            damaged(QStringLiteral("%1 is not a column").arg(key));
    }
    for (const Column &column : columns) {
        const QString name = QLatin1String(column.name);
        if (!object.contains(name))
            continue;
        // A column set by an earlier call keeps its place and gets the new value. If the defaults
        // give PageMarginTop 1 and the section gives 2, the column is named once in the statement,
        // with the value 2.
        const qsizetype at = fields.indexOf(name);
        const QVariant value = bound(object.value(name), column.kind, name);
        if (at >= 0) {
            values[at] = value;
        } else {
            fields << name;
            values << value;
        }
    }
}

QByteArray readFile(const QString &name)
{
    QFile file(Folder + name);
    // The name is checked before the file is opened; contents files lie directly in the folder, so
    // a name with a slash is refused.
    if (name.isEmpty() || name.contains(u'/') || !file.open(QIODevice::ReadOnly))
        damaged(QStringLiteral("the file \"%1\" is missing").arg(name));
    return file.readAll();
}

// The stored contents of a section: the file's text; a columnar definition
// stands one item to a line in the file and is stored as one line.
QString contentsOf(const QString &name, int style)
{
    QString text = QString::fromUtf8(readFile(name));
    // The lines are joined with nothing between them: "a", a line break and "b" become "ab". Any
    // separator the definition needs must therefore stand within the lines themselves.
    if (style == 2)
        text.remove(u'\r').remove(u'\n');
    return text;
}

void addSection(Database &db, qint64 workoutID, const QJsonObject &defaults,
                const QJsonObject &section)
{
    QStringList fields{QStringLiteral("PageWorkoutID")};
    QVariantList values{workoutID};
    // The defaults go in first so that the section's own values, collected next, replace them.
    collect(defaults, PageColumns, {}, fields, values);
    collect(section, PageColumns, {ContentsKey}, fields, values);
    // The style is read from the section alone, so one given just in the defaults does not count.
    // A missing style becomes -1 and is refused before it can index ContentsColumns.
    const int style = section.value(QStringLiteral("PageCardStyle")).toInt(-1);
    if (style < 0 || style > 2 || !section.value(ContentsKey).isString())
        damaged(QStringLiteral("a section has no style or no contents"));
    fields << ContentsColumns[style];
    values << contentsOf(section.value(ContentsKey).toString(), style);
    db.execute(InsertStatement(QStringLiteral("Pages"), fields), values);
}

} // namespace

void AddTo(Database &db)
{
    initReportResources();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(readFile(QStringLiteral("reports.json")), &error);
    if (!document.isObject())
        damaged(error.errorString());
    const QJsonObject root = document.object();
    const QJsonObject defaults = root.value(QStringLiteral("sectionDefaults")).toObject();
    const QJsonArray reports = root.value(QStringLiteral("reports")).toArray();

    // Opened after the file has been parsed and closed by commit() after the last section, so a
    // template found damaged halfway leaves none of the earlier ones behind.
    Transaction transaction(db);
    for (const QJsonValue &report : reports) {
        const QJsonObject workout = report.toObject();
        const QJsonArray sections = workout.value(QStringLiteral("sections")).toArray();
        if (workout.value(QStringLiteral("WorkoutDescription")).toString().isEmpty() ||
            sections.isEmpty())
            damaged(QStringLiteral("a report template has no name or no sections"));
        QStringList fields{QStringLiteral("WorkoutSportID")};
        QVariantList values{0};
        collect(workout, WorkoutColumns, {QStringLiteral("sections")}, fields, values);
        db.execute(InsertStatement(QStringLiteral("Workouts"), fields), values);
        // The ID has to be taken before the sections are added, since their inserts produce IDs of
        // their own.
        const qint64 workoutID = db.lastInsertId();
        for (const QJsonValue &section : sections)
            addSection(db, workoutID, defaults, section.toObject());
    }
    transaction.commit();
}

} // namespace PreconfiguredReports
