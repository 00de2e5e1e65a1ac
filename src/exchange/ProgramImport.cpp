#include "exchange/ProgramImport.h"

#include "common/AppPaths.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/SqlQuote.h"
#include "common/Variant.h"
#include "engine/ColumnType.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "common/BackgroundWriter.h"
#include "exchange/CommitApart.h"
#include "exchange/ExportReader.h"
#include "exchange/ExportTables.h"
#include "exchange/TextBuffer.h"
#include "exchange/TranscriptWriter.h"
#include "exchange/ValueCache.h"
#include "model/reports/GridContents.h"
#include "schema/InsertStatement.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ProgramImport {

namespace {

// A table's place in ExportTables::all().
int tableIndex(const QString &name)
{
    return ExportTables::indexOf(*ExportTables::find(name));
}

const QSet<QString> &mappedTables()
{
    static const QSet<QString> tables{QStringLiteral("Positions"), QStringLiteral("Workouts"),
                                      QStringLiteral("Logs"),      QStringLiteral("Skills"),
                                      QStringLiteral("Rankings"),  QStringLiteral("Components")};
    return tables;
}

// A column that names a row of another table: that table, and whether a
// row the file lacks skips the record (else it becomes 0).
struct Translation
{
    int table = 0; // its place in ExportTables::all()
    bool skipWhenMissing = true;
    bool keepZero = false; // 0 (none) stays 0
};

std::optional<Translation> translationOf(const QString &table, const QString &column)
{
    if (table == QLatin1String("Athletes") && column.startsWith(QLatin1String("AthletePositionID")))
        return Translation{tableIndex(QStringLiteral("Positions")), false, true};
    if (table == QLatin1String("Components")) {
        if (column.startsWith(QLatin1String("ComponentSourceParentID")))
            return Translation{tableIndex(QStringLiteral("Logs")), true, true};
        if (column.startsWith(QLatin1String("ComponentSourceChildID")))
            return Translation{tableIndex(QStringLiteral("Skills")), true, true};
        return std::nullopt;
    }
    static const QHash<QString, QString> pointers{
        {QStringLiteral("CardWorkoutID"), QStringLiteral("Workouts")},
        {QStringLiteral("BookLogID"), QStringLiteral("Logs")},
        {QStringLiteral("SheetSkillID"), QStringLiteral("Skills")},
        {QStringLiteral("MeasureRankingID"), QStringLiteral("Rankings")},
        {QStringLiteral("ReadingComponentID"), QStringLiteral("Components")}};
    const auto found = pointers.constFind(column);
    if (found == pointers.cend())
        return std::nullopt;
    return Translation{tableIndex(*found)};
}

// A value as the transcript shows it inside a statement.
QString literal(const QVariant &value)
{
    if (Variant::isNull(value))
        return QStringLiteral("Null");
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return QLatin1Char('\'') + SqlQuote(value) + QLatin1Char('\'');
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return QLatin1Char('#') + value.toDate().toString(QStringLiteral("M/d/yyyy")) +
               QLatin1Char('#');
    case QMetaType::QDateTime:
        return QLatin1Char('#') + value.toDateTime().toString(QStringLiteral("M/d/yyyy HH:mm:ss")) +
               QLatin1Char('#');
    default:
        break;
    }
    return value.toString();
}

// What the import needs of a column, found once per table.
struct ColumnPlan
{
    enum class Role
    {
        Value,
        Key,    // the row's own ID, renumbered
        Parent, // set from the enclosing record
        ProgramName,
        GridContents
    };
    QString name;
    int type = 0;
    Role role = Role::Value;
    std::optional<Translation> translation;
    QByteArray shownName; // as the transcript shows it
};

ColumnPlan::Role roleOf(const ExportTables::Table &table, const QString &column)
{
    if (column == table.idColumn)
        return ColumnPlan::Role::Key;
    if (column == table.parentColumn)
        return ColumnPlan::Role::Parent;
    if (column == QLatin1String("ProgramDescription"))
        return ColumnPlan::Role::ProgramName;
    if (column == QLatin1String("PageGridContents"))
        return ColumnPlan::Role::GridContents;
    return ColumnPlan::Role::Value;
}

// Whether two names are the same. The reader hands out one shared text per
// column, so the same name most often shares its characters too.
bool sameName(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// A table's columns, the column list its records had last, and its records
// not yet written. Records are written many to a statement: a statement of
// one record costs several times the record itself.
struct TablePlan
{
    QString name;
    QString idColumn;
    // As the transcript shows them: the table's name, its closing item and
    // the line of a record's new key up to the key.
    QByteArray shownName;
    QByteArray shownClosing;
    QByteArray shownKey;
    QList<ColumnPlan> columns;
    QHash<QString, const ColumnPlan *> byName;
    QList<FieldDef> required; // may not be Null; the ID left out
    bool mapped = false;      // other rows point to its rows
    // The fields of the table's latest record by place, each with its column:
    // the next record most often names the same, found then without a lookup.
    QStringList seenNames;
    QList<const ColumnPlan *> seenColumns;
    // The columns the latest record gave values for, and the values of the
    // columns that may not be Null which it lacked: the same for the next
    // record with the same columns.
    std::optional<QList<const ColumnPlan *>> lastGiven;
    QVariantList lastMissing;
    QStringList lastColumns;
    QByteArray shownHead; // "insert into T (a,b) values (" as the transcript shows it
    // The key the next record gets: the one the table's autonumber would give.
    qint64 nextID = 0;
    // Records waiting, each its key and then its values in lastColumns' order.
    QVariantList pendingValues;
    QList<int> pendingLines;
    QString fullBatch; // the statement of a full batch of lastColumns
};

// The records one statement writes at most: within the values a statement
// may bind.
int batchRows(const TablePlan &plan, int mostValues)
{
    return int(qBound<qsizetype>(1, mostValues / (plan.lastColumns.size() + 1), qsizetype(64)));
}

// "insert into T (ID,a,b) values (?,?,?),(?,?,?)" for that many records.
// A statement of several records is "insert or fail": a record refused
// leaves the records before it written instead of SQLite keeping a copy of
// every page the statement changes to take them back; writeRecords() takes
// them back itself.
QString batchStatement(const QString &table, const QString &idColumn, const QStringList &columns,
                       int rows)
{
    const QString one = InsertStatement(table, QStringList(idColumn) + columns);
    const qsizetype values = one.lastIndexOf(QLatin1Char('('));
    const QString row = one.mid(values);
    QString sql = one;
    if (rows > 1)
        sql.replace(0, int(std::strlen("insert into")), QStringLiteral("insert or fail into"));
    sql.reserve(one.size() + (row.size() + 1) * (rows - 1));
    for (int r = 1; r < rows; ++r)
        sql += QLatin1Char(',') + row;
    return sql;
}

const QString Source = QStringLiteral("ProgramImport");

// Each table's parent table, by their places in ExportTables::all(); -1 for
// the table at the top.
QList<int> parentsOfTables()
{
    QList<int> parents;
    for (const ExportTables::Table &table : ExportTables::all())
        parents.append(table.parentTable.isEmpty() ? -1 : tableIndex(table.parentTable));
    return parents;
}

// Writes one statement's records. Where the statement wrote fewer records
// than it was given, or a constraint refused one, they go again one by one,
// so that the error names the record's line. Any other error ends the import:
// SQLite may have rolled back the whole transaction with it (the engine then
// refuses every further write inside it).
void writeRecords(Database &db, const QString &table, const QString &idColumn,
                  const QStringList &columns, const QString &sql, const QVariantList &values,
                  const QList<int> &lines)
{
    const int rows = int(lines.size());
    const qsizetype width = columns.size() + 1;
    try {
        if (db.execute(sql, values) == rows)
            return;
    } catch (const NumberedError &error) {
        if (!DbErrors::isRefusal(error.number()))
            throw;
    }
    // Some records may be written, the rest not: the keys are the import's
    // own, so the written ones go again before the retry finds the record.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN ? AND ?")
                   .arg(ColumnType::quoted(table), ColumnType::quoted(idColumn)),
               {values.first(), values.at((rows - 1) * width)});
    const QString one = batchStatement(table, idColumn, columns, 1);
    for (int r = 0; r < rows; ++r) {
        const QString record = QStringLiteral("Line %1: the %2 record could not be inserted")
                                   .arg(lines.at(r))
                                   .arg(table);
        int written = 0;
        try {
            written = db.execute(one, values.mid(r * width, width));
        } catch (const NumberedError &error) {
            if (!DbErrors::isRefusal(error.number()))
                throw;
            throw NumberedError(error.number(), Source,
                                record + QStringLiteral(": ") + error.description());
        }
        if (written != 1)
            throw NumberedError(DbErrors::StatementFailed, Source, record + QLatin1Char('.'));
    }
}

// The transcript's text is gathered in a TextBuffer: its appends are inline,
// which matters for some 165 MB written a few bytes at a time.
void append(TextBuffer &out, const QByteArray &bytes)
{
    out.append(bytes.constData(), std::size_t(bytes.size()));
}

// Appends a text as UTF-8; plain ASCII without a converted copy.
void appendUtf8(TextBuffer &out, QStringView text)
{
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= chars[i];
    if (any >= 0x80) {
        append(out, text.toUtf8());
        return;
    }
    char *to = out.extend(std::size_t(size));
    for (qsizetype i = 0; i < size; ++i)
        to[i] = char(chars[i]);
}

// Appends a whole number in decimal.
void appendNumber(TextBuffer &out, qint64 number)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, std::size_t(end.ptr - digits));
}

// Appends a text in single quotes, each single quote in it doubled.
void appendQuoted(TextBuffer &out, const QString &text)
{
    out += '\'';
    if (text.contains(QLatin1Char('\'')))
        appendUtf8(out, QString(text).replace(QLatin1Char('\''), QLatin1String("''")));
    else
        appendUtf8(out, text);
    out += '\'';
}

// Records read between two reports of the import's progress, which counts
// the kilobytes of the file read (begun ones included).
constexpr qint64 RecordsPerReport = 4096;

int kilobytes(qint64 bytes)
{
    return int((bytes + 1023) / 1024);
}

class Run
{
public:
    Run(Database &db, QIODevice &log) : m_db(db), m_log(log), m_mostValues(db.mostBoundValues()) {}

    ProgramImportResult import(QIODevice &file, ProgressSink *progress)
    {
        ProgramImportResult result;
        std::optional<ProgressScope> read;
        if (progress)
            read.emplace(*progress, QString(), kilobytes(file.size()));
        ExportReader reader(file);
        Transaction transaction(m_db);
        // The records are written on a thread of their own while the file is
        // read on; done (or dropped) before the transaction ends.
        BackgroundWriter writer;
        m_writer = &writer;
        // The transcript's thread ends before the writer's (TranscriptWriter::endThread).
        const auto endTranscriptThread = qScopeGuard([this] { m_log.endThread(); });
        // While the last records and the commit are written, the count
        // (all of the file read) is given again, so that the window paints.
        const auto keepShowing = [&read, &file] {
            if (read)
                read->setValue(kilobytes(file.pos()));
        };
        try {
            ExportRecord record;
            bool more = reader.next(record);
            if (!reader.header().isEmpty())
                line(reader.header());
            for (qint64 taken = 1; more; more = reader.next(record), ++taken) {
                take(record);
                if (read && taken % RecordsPerReport == 0)
                    read->setValue(kilobytes(file.pos()));
            }
            if (read)
                read->setValue(kilobytes(file.pos()));
            writeAll();
            writer.drain(keepShowing);
        } catch (const NumberedError &error) {
            return refuse(result, QStringLiteral("Error during import:"), error.description());
        }
        if (!reader.finished()) {
            if (reader.notAnExportFile()) {
                result.outcome = ProgramImportResult::Outcome::NotAnExportFile;
                result.message = reader.error();
                line(QStringLiteral("Not a valid Version 2.0 export file"));
                return result;
            }
            return refuse(result, QStringLiteral("Error during import:"), reader.error());
        }
        try {
            // Another program reading the file holds the commit off. The
            // commit, which writes the import's pages to the disk, runs on
            // the writer's thread too, so that the window paints meanwhile.
            writer.submit([&transaction] { transaction.commit(); });
            writer.drain(keepShowing);
        } catch (const NumberedError &error) {
            return refuse(result, QStringLiteral("Error during import:"), error.description());
        }
        line(QStringLiteral("end"));
        line(QStringLiteral("Import completed"));
        result.outcome = ProgramImportResult::Outcome::Imported;
        result.programID = int(m_latest.at(tableIndex(QStringLiteral("Programs"))));
        result.skippedRecords = m_skipped;
        result.unreadableGrids = m_unreadableGrids;
        return result;
    }

    void line(const QString &text)
    {
        appendUtf8(m_log.text(), text);
        m_log.endLine();
    }

private:
    ProgramImportResult refuse(ProgramImportResult &result, const QString &heading,
                               const QString &reason)
    {
        line(heading);
        line(QStringLiteral("  ") + reason);
        result.outcome = ProgramImportResult::Outcome::Refused;
        result.message = reason;
        return result;
    }

    // Hands a table's waiting records to the writer as one statement.
    void write(TablePlan &plan)
    {
        const QString &table = plan.name;
        const int rows = int(plan.pendingLines.size());
        if (rows == 0)
            return;
        const bool full = rows == batchRows(plan, m_mostValues);
        if (full && plan.fullBatch.isEmpty())
            plan.fullBatch = batchStatement(table, plan.idColumn, plan.lastColumns, rows);
        m_writer->submit([&db = m_db, table, idColumn = plan.idColumn, columns = plan.lastColumns,
                          sql = full ? plan.fullBatch
                                     : batchStatement(table, plan.idColumn, plan.lastColumns, rows),
                          values = std::move(plan.pendingValues),
                          lines = std::move(plan.pendingLines)] {
            writeRecords(db, table, idColumn, columns, sql, values, lines);
        });
        plan.pendingValues = {};
        plan.pendingValues.reserve(batchRows(plan, m_mostValues) * (plan.lastColumns.size() + 1));
        plan.pendingLines = {};
        plan.pendingLines.reserve(batchRows(plan, m_mostValues));
    }

    // Writes every waiting record and waits until all are written: before
    // anything else reads or writes the file.
    void writeAllNow()
    {
        writeAll();
        m_writer->drain();
    }

    void writeAll()
    {
        for (const std::unique_ptr<TablePlan> &plan : m_plans)
            if (plan)
                write(*plan);
    }

    TablePlan &plan(int index)
    {
        std::unique_ptr<TablePlan> &found = m_plans[index];
        if (found)
            return *found;
        m_writer->drain();
        const ExportTables::Table &table = ExportTables::all().at(index);
        const TableDef def = m_db.tableDef(table.name);
        auto plan = std::make_unique<TablePlan>();
        plan->name = table.name;
        plan->idColumn = table.idColumn;
        plan->shownName = table.name.toUtf8();
        plan->shownClosing = '/' + plan->shownName;
        plan->shownKey = "    " + table.idColumn.toUtf8() + '=';
        plan->nextID = m_db.nextAutonumber(table.name, plan->idColumn);
        plan->mapped = mappedTables().contains(table.name);
        plan->columns.reserve(def.fields.size());
        for (const FieldDef &column : def.fields) {
            plan->columns.append({column.name, column.type, roleOf(table, column.name),
                                  translationOf(table.name, column.name), column.name.toUtf8()});
            if (column.required && column.name != table.idColumn)
                plan->required.append(column);
        }
        for (const ColumnPlan &column : std::as_const(plan->columns))
            plan->byName.insert(column.name, &column);
        found = std::move(plan);
        return *found;
    }

    // A value item as the transcript shows it; dates shown once per day.
    void appendShown(const ExportValue &value)
    {
        TextBuffer &out = m_log.text();
        switch (value.kind) {
        case ExportValue::Kind::Text:
        case ExportValue::Kind::Number:
            appendUtf8(out, value.text);
            return;
        case ExportValue::Kind::Null:
            out += "Null";
            return;
        case ExportValue::Kind::Boolean:
            if (value.boolean)
                out += "True";
            else
                out += "False";
            return;
        case ExportValue::Kind::Date:
            break;
        }
        const QDate day = value.dateTime.date();
        if (value.dateTime.time() != QTime(0, 0)) {
            append(out, value.logText().toUtf8());
            return;
        }
        append(out, m_shownDays.get(quint64(day.toJulianDay()),
                                    [&value] { return value.logText().toUtf8(); }));
    }

    // A bound value as the transcript's statement shows it.
    void appendLiteral(const QVariant &value)
    {
        TextBuffer &out = m_log.text();
        if (Variant::isNull(value)) {
            out += "Null";
            return;
        }
        switch (value.metaType().id()) {
        case QMetaType::LongLong:
            appendNumber(out, value.toLongLong());
            return;
        case QMetaType::QString:
            appendQuoted(out, value.toString());
            return;
        case QMetaType::Float:
        case QMetaType::Double: {
            // As the value reads as a text, without one made; a file's values
            // repeat, so most are written out once. Taken as the type it holds,
            // which costs a fraction of a conversion.
            const double real = value.metaType().id() == QMetaType::Float
                                    ? double(value.value<float>())
                                    : value.value<double>();
            // By its bits: 0 and -0 are shown apart.
            append(out, m_shownReals.get(std::bit_cast<quint64>(real), [real] {
                return QByteArray::number(real, 'g', QLocale::FloatingPointShortest);
            }));
            return;
        }
        case QMetaType::QDate: {
            append(out, m_literalDays.get(quint64(value.toDate().toJulianDay()),
                                          [&value] { return literal(value).toUtf8(); }));
            return;
        }
        default:
            appendUtf8(out, literal(value));
        }
    }

    // The record's items as read, each field's name as its column shows it
    // (m_fields).
    void logItems(const ExportRecord &record, const TablePlan &plan)
    {
        append(m_log.text(), plan.shownName);
        m_log.endLine();
        for (qsizetype place = 0; place < record.fields.size(); ++place) {
            const ExportField &field = record.fields.at(place);
            const ColumnPlan *column = m_fields.at(place);
            if (column)
                append(m_log.text(), column->shownName);
            else
                appendUtf8(m_log.text(), field.name);
            m_log.endLine();
            appendShown(field.value);
            m_log.endLine();
            // Grid contents are followed by a Null item of their own.
            if (field.value.kind == ExportValue::Kind::Text &&
                (column ? column->role == ColumnPlan::Role::GridContents
                        : field.name == QLatin1String("PageGridContents"))) {
                m_log.text() += "Null";
                m_log.endLine();
            }
        }
        append(m_log.text(), plan.shownClosing);
        m_log.endLine();
    }

    // The column of the field at that place of a record, or none when the
    // table has no column of its name. The fields of the table's latest
    // record, by place, are found without a lookup.
    static const ColumnPlan *columnAt(TablePlan &plan, qsizetype place, const QString &name)
    {
        if (place < plan.seenNames.size() && sameName(plan.seenNames.at(place), name))
            return plan.seenColumns.at(place);
        const ColumnPlan *column = plan.byName.value(name);
        if (!column)
            return nullptr;
        plan.seenNames.resize(place);
        plan.seenColumns.resize(place);
        plan.seenNames.append(name);
        plan.seenColumns.append(column);
        return column;
    }

    void skip(int table)
    {
        m_latestSkipped[table] = true;
        ++m_skipped;
        line(QStringLiteral("Record aborted..."));
    }

    // The program's name without apostrophes, numbered while it is taken.
    QString freeProgramName(const QString &wanted)
    {
        QString base = wanted;
        base.remove(QLatin1Char('\''));
        QString name = base;
        writeAllNow();
        for (int n = 1; m_db.openRecordset(QStringLiteral("SELECT ProgramID FROM Programs WHERE "
                                                          "ProgramDescription = ?"),
                                           {name})
                            .recordCount() > 0;
             ++n)
            name = base + QStringLiteral(" (Import %1)").arg(n);
        return name;
    }

    // A grid written in a form this program cannot read comes in as it was,
    // and the coach is told.
    void checkGrid(const ExportRecord &record, const QString &grid)
    {
        const GridContentsReading reading = ReadGridContents(grid);
        if (reading.ok)
            return;
        m_unreadableGrids.append(QStringLiteral("line %1").arg(record.line));
        line(QStringLiteral("Grid contents of the page on line %1 cannot be read: %2")
                 .arg(record.line)
                 .arg(reading.error));
    }

    // The record's values in the order of its columns; the columns, found
    // once per layout of the table's records, become the plan's last ones.
    void take(const ExportRecord &record)
    {
        const int index = record.tableIndex;
        const ExportTables::Table &table = ExportTables::all().at(index);
        TablePlan &plan = this->plan(index);
        m_fields.clear();
        for (qsizetype place = 0; place < record.fields.size(); ++place)
            m_fields.append(columnAt(plan, place, record.fields.at(place).name));
        logItems(record, plan);
        const int parent = m_parents.at(index);
        if (parent >= 0 && m_latestSkipped.at(parent)) {
            skip(index);
            return;
        }
        QList<const ColumnPlan *> &given = m_given;
        QVariantList &values = m_values;
        given.clear();
        values.clear();
        qint64 oldID = 0;
        if (parent >= 0)
            values.append(m_latest.at(parent));
        for (qsizetype place = 0; place < record.fields.size(); ++place) {
            const ExportField &field = record.fields.at(place);
            const ColumnPlan *column = m_fields.at(place);
            if (!column)
                throw NumberedError(DbErrors::NoSuchObject, Source,
                                    QStringLiteral("Line %1: this database has no column %2 in %3.")
                                        .arg(record.line)
                                        .arg(field.name, table.name));
            if (column->role == ColumnPlan::Role::Key) {
                oldID = field.value.wholeNumber();
                continue;
            }
            if (column->role == ColumnPlan::Role::Parent)
                continue;
            QVariant value = field.value.forColumn(column->type);
            if (const std::optional<Translation> &pointer = column->translation) {
                // A ranking template's source 0 (no source) stays 0.
                const qint64 old = value.toLongLong();
                const bool keepZero = pointer->keepZero;
                const qint64 mapped =
                    old == 0 && keepZero ? 0 : m_map.at(pointer->table).value(old);
                if (mapped == 0 && !(old == 0 && keepZero) && pointer->skipWhenMissing) {
                    skip(index);
                    return;
                }
                value = mapped;
            } else if (column->role == ColumnPlan::Role::ProgramName) {
                value = freeProgramName(value.toString());
            } else if (column->role == ColumnPlan::Role::GridContents) {
                checkGrid(record, value.toString());
            }
            given.append(column);
            values.append(std::move(value));
        }
        if (given != plan.lastGiven)
            layOut(table, plan);
        values.append(plan.lastMissing);
        TextBuffer &out = m_log.text();
        append(out, plan.shownHead);
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ',';
            appendLiteral(values.at(i));
        }
        out += ')';
        m_log.endLine();
        const qint64 newID = plan.nextID++;
        plan.pendingValues.append(newID);
        plan.pendingValues.append(std::move(values));
        plan.pendingLines.append(record.line);
        if (plan.pendingLines.size() == batchRows(plan, m_mostValues))
            write(plan);
        append(m_log.text(), plan.shownKey);
        appendNumber(m_log.text(), newID);
        m_log.endLine();
        m_latest[index] = newID;
        m_latestSkipped[index] = false;
        if (plan.mapped) {
            QHash<qint64, qint64> &map = m_map[index];
            if (!map.contains(oldID))
                map.insert(oldID, newID);
        }
    }

    // The columns of a record that gives values for other columns than the
    // table's latest: those given, and those that may not be Null it lacks
    // (a file of an older layout), with 0. The waiting records go first when
    // the columns differ.
    void layOut(const ExportTables::Table &table, TablePlan &plan)
    {
        plan.lastGiven = m_given;
        plan.lastMissing.clear();
        QStringList columns;
        if (!table.parentColumn.isEmpty())
            columns.append(table.parentColumn);
        for (const ColumnPlan *column : std::as_const(m_given))
            columns.append(column->name);
        for (const FieldDef &column : std::as_const(plan.required))
            if (!columns.contains(column.name)) {
                columns.append(column.name);
                ExportValue zero;
                zero.kind = ExportValue::Kind::Number;
                zero.text = QStringLiteral("0");
                plan.lastMissing.append(zero.forColumn(column.type));
            }
        if (columns == plan.lastColumns)
            return;
        write(plan);
        plan.lastColumns = columns;
        plan.fullBatch.clear();
        plan.shownHead = QStringLiteral("insert into %1 (%2) values (")
                             .arg(table.name, columns.join(QLatin1Char(',')))
                             .toUtf8();
    }

    Database &m_db;
    BackgroundWriter *m_writer = nullptr; // while a file is imported
    TranscriptWriter m_log;
    const int m_mostValues;
    // By table, at its place in ExportTables::all().
    const QList<int> m_parents = parentsOfTables(); // -1 for Programs
    std::vector<std::unique_ptr<TablePlan>> m_plans =
        std::vector<std::unique_ptr<TablePlan>>(ExportTables::all().size());
    QList<qint64> m_latest = QList<qint64>(ExportTables::all().size(), 0);
    QList<bool> m_latestSkipped = QList<bool>(ExportTables::all().size(), false);
    // The rows other rows point to across the tree: old ID -> new ID.
    QList<QHash<qint64, qint64>> m_map = QList<QHash<qint64, qint64>>(ExportTables::all().size());
    int m_skipped = 0;
    QStringList m_unreadableGrids;
    // The texts of the days and values shown, by the day's number and by the
    // bits of the value.
    ValueCache<QByteArray, 12, true> m_shownDays;
    ValueCache<QByteArray, 12, true> m_literalDays;
    ValueCache<QByteArray, 14> m_shownReals;
    // The record being taken: reused so that their storage is.
    QList<const ColumnPlan *> m_fields; // by the place of its fields; none if unknown
    QList<const ColumnPlan *> m_given;
    QVariantList m_values;
};

} // namespace

QString LogPath()
{
    return AppPaths::dataFile(QStringLiteral("importlog.txt"));
}

ProgramImportResult Import(Database &db, QIODevice &file, QIODevice &log, ProgressSink *progress)
{
    return Run(db, log).import(file, progress);
}

ProgramImportResult ImportFile(Database &db, const QString &path, ProgressSink *progress)
{
    QSaveFile log(LogPath());
    const bool logging = log.open(QIODevice::WriteOnly) &&
                         log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Run(db, log).line(QStringLiteral("Importing ") + path);
    QFile file(path);
    ProgramImportResult result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.message =
            QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        Run(db, log).line(QStringLiteral("Error during import:"));
        Run(db, log).line(QStringLiteral("  ") + result.message);
    } else {
        result = Import(db, file, log, progress);
    }
    // The transcript of a large import replaces the last one, as large: the
    // system frees that one's blocks as the new one takes its name.
    if (logging)
        CommitApart(log, progress);
    return result;
}

} // namespace ProgramImport
