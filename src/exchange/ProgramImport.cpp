#include "exchange/ProgramImport.h"

#include "common/AppPaths.h"
#include "common/NumberedError.h"
#include "common/SqlQuote.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "exchange/ExportReader.h"
#include "exchange/ExportTables.h"
#include "model/reports/GridContents.h"
#include "schema/InsertStatement.h"

#include <QFile>
#include <QSaveFile>

namespace ProgramImport {

namespace {

// The rows other rows point to across the tree, by table: old ID -> new ID.
using IdMap = QHash<QString, QHash<qint64, qint64>>;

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
    QString table;
    bool skipWhenMissing = true;
};

std::optional<Translation> translationOf(const QString &table, const QString &column)
{
    if (table == QLatin1String("Athletes") && column.startsWith(QLatin1String("AthletePositionID")))
        return Translation{QStringLiteral("Positions"), false};
    if (table == QLatin1String("Components")) {
        if (column.startsWith(QLatin1String("ComponentSourceParentID")))
            return Translation{QStringLiteral("Logs")};
        if (column.startsWith(QLatin1String("ComponentSourceChildID")))
            return Translation{QStringLiteral("Skills")};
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
    return Translation{*found};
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

class Run
{
public:
    Run(Database &db, QIODevice &log) : m_db(db), m_log(log) {}

    ProgramImportResult import(const QByteArray &bytes)
    {
        ProgramImportResult result;
        ExportReader reader(bytes);
        Transaction transaction(m_db);
        try {
            ExportRecord record;
            while (reader.next(record))
                take(record);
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
        transaction.commit();
        line(QStringLiteral("Import completed"));
        result.outcome = ProgramImportResult::Outcome::Imported;
        result.programID = int(m_latest.value(QStringLiteral("Programs")));
        result.skippedRecords = m_skipped;
        result.unreadableGrids = m_unreadableGrids;
        return result;
    }

    void line(const QString &text)
    {
        m_log.write(text.toUtf8());
        m_log.write("\r\n");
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

    const TableDef &definition(const QString &table)
    {
        auto found = m_defs.find(table);
        if (found == m_defs.end())
            found = m_defs.insert(table, m_db.tableDef(table));
        return *found;
    }

    void logItems(const ExportRecord &record)
    {
        line(record.table);
        for (const ExportField &field : record.fields) {
            line(field.name);
            line(field.value.logText());
        }
        line(QLatin1Char('/') + record.table);
    }

    void skip(const QString &table)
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

    void take(const ExportRecord &record)
    {
        logItems(record);
        const ExportTables::Table &table = *ExportTables::find(record.table);
        if (!table.parentTable.isEmpty() && m_latestSkipped.value(table.parentTable)) {
            skip(table.name);
            return;
        }
        const TableDef &def = definition(table.name);
        QStringList columns;
        QVariantList values;
        qint64 oldID = 0;
        if (!table.parentColumn.isEmpty()) {
            columns.append(table.parentColumn);
            values.append(m_latest.value(table.parentTable));
        }
        for (const ExportField &field : record.fields) {
            const std::optional<FieldDef> column = def.field(field.name);
            if (!column)
                throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("ProgramImport"),
                                    QStringLiteral("Line %1: this database has no column %2 in %3.")
                                        .arg(record.line)
                                        .arg(field.name, table.name));
            if (field.name == table.idColumn) {
                oldID = field.value.text.toLongLong();
                continue;
            }
            if (field.name == table.parentColumn)
                continue;
            QVariant value = field.value.forColumn(column->type);
            if (const std::optional<Translation> pointer = translationOf(table.name, field.name)) {
                // A ranking template's source 0 (no source) stays 0.
                const qint64 old = value.toLongLong();
                const bool keepZero =
                    !pointer->skipWhenMissing || table.name == QLatin1String("Components");
                const qint64 mapped = old == 0 && keepZero ? 0 : m_map[pointer->table].value(old);
                if (mapped == 0 && !(old == 0 && keepZero) && pointer->skipWhenMissing) {
                    skip(table.name);
                    return;
                }
                value = mapped;
            } else if (field.name == QLatin1String("ProgramDescription")) {
                value = freeProgramName(value.toString());
            } else if (field.name == QLatin1String("PageGridContents")) {
                checkGrid(record, value.toString());
            }
            columns.append(field.name);
            values.append(value);
        }
        // A file of an older layout may lack a column that may not be Null.
        for (const FieldDef &column : def.fields)
            if (column.required && column.name != table.idColumn &&
                !columns.contains(column.name)) {
                columns.append(column.name);
                ExportValue zero;
                zero.kind = ExportValue::Kind::Number;
                zero.text = QStringLiteral("0");
                values.append(zero.forColumn(column.type));
            }
        const QString statement = InsertStatement(table.name, columns);
        QStringList shown;
        for (const QVariant &value : values)
            shown.append(literal(value));
        line(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(table.name, columns.join(QLatin1Char(',')), shown.join(QLatin1Char(','))));
        if (m_db.execute(statement, values) != 1)
            throw NumberedError(DbErrors::StatementFailed, QStringLiteral("ProgramImport"),
                                QStringLiteral("Line %1: the %2 record could not be inserted.")
                                    .arg(record.line)
                                    .arg(table.name));
        const qint64 newID = m_db.lastInsertId();
        line(QStringLiteral("    %1=%2").arg(table.idColumn).arg(newID));
        m_latest[table.name] = newID;
        m_latestSkipped[table.name] = false;
        if (mappedTables().contains(table.name) && !m_map.value(table.name).contains(oldID))
            m_map[table.name].insert(oldID, newID);
    }

    Database &m_db;
    QIODevice &m_log;
    QHash<QString, TableDef> m_defs;
    QHash<QString, qint64> m_latest;
    QHash<QString, bool> m_latestSkipped;
    IdMap m_map;
    int m_skipped = 0;
    QStringList m_unreadableGrids;
};

} // namespace

ProgramImportResult Import(Database &db, const QByteArray &bytes, QIODevice &log)
{
    return Run(db, log).import(bytes);
}

ProgramImportResult ImportFile(Database &db, const QString &path)
{
    QSaveFile log(AppPaths::dataFile(QStringLiteral("importlog.txt")));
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
        result = Import(db, file.readAll(), log);
    }
    if (logging)
        log.commit();
    return result;
}

} // namespace ProgramImport
