#include "exchange/ProgramExport.h"

#include "common/Cp1252.h"
#include "common/DecimalText.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "engine/RowCursor.h"
#include "exchange/CommitApart.h"
#include "exchange/ExportTables.h"
#include "exchange/TextBuffer.h"

#include <QDateTime>
#include <QSaveFile>

#include <charconv>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

namespace ProgramExport {

namespace {

// The rows the progress of an export counts: most of a program's rows are
// under its athletes.
const QString CountedTable = QStringLiteral("Athletes");

constexpr qsizetype FlushAt = 1 << 20;

// The byte order mark that opens a file whose texts are UTF-8. A reader of
// code page 1252 files finds no header behind it and refuses the file
// whole, rather than taking in names it would read wrongly.
constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

// How a file writes its texts: in code page 1252 as long as every text fits
// it, which every reader of export files reads; else in UTF-8, which holds
// every text exactly.
enum class TextForm
{
    CodePage1252,
    Utf8
};

// Raised by a text that code page 1252 lacks a character of: the file is
// begun again in UTF-8.
struct NeedsUtf8
{};

// Items into a device through a buffer; a refused write raises.
class ItemWriter
{
public:
    ItemWriter(QIODevice &out, TextForm form) : m_out(out), m_form(form)
    {
        if (form == TextForm::Utf8)
            append(Utf8Mark);
    }
    ~ItemWriter() = default;

    TextForm form() const { return m_form; }

    void text(const QString &text)
    {
        if (m_form == TextForm::Utf8) {
            quoted(text.toUtf8());
            return;
        }
        const std::optional<QByteArray> bytes = Cp1252::encodeExactly(text);
        if (!bytes)
            throw NeedsUtf8();
        quoted(*bytes);
    }
    void plain(QByteArrayView item)
    {
        append(item);
        endItem();
    }
    void integer(qint64 n)
    {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
        plain(QByteArrayView(digits, end - digits));
    }
    // A text already in the file's code page, in double quotes.
    void quoted(QByteArrayView text)
    {
        m_buffer += '"';
        append(text);
        m_buffer += '"';
        endItem();
    }
    // A day as "yyyy-MM-dd", between its marks.
    void date(QByteArrayView day)
    {
        m_buffer += '#';
        append(day);
        m_buffer += '#';
        endItem();
    }
    void value(const FieldDef &field, const QVariant &value)
    {
        if (Variant::isNull(value) || Variant::isEmpty(value)) {
            nullValue(field.type);
            return;
        }
        switch (field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            text(value.toString());
            if (field.name == QLatin1String("PageGridContents"))
                plain("#NULL#");
            return;
        case FieldType::Boolean:
            plain(value.toBool() ? "#TRUE#" : "#FALSE#");
            return;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            plain(QByteArray::number(value.toLongLong()));
            return;
        case FieldType::Single:
            plain(ShortestDecimalText(value.toFloat()).toLatin1());
            return;
        case FieldType::Date:
            date(field, value);
            return;
        default:
            break;
        }
        plain(QByteArray::number(value.toDouble(), 'g', 17));
    }
    void flush()
    {
        if (!m_buffer.empty() &&
            m_out.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
            throw NumberedError(DbErrors::CannotWrite, QStringLiteral("ProgramExport"),
                                m_out.errorString());
        m_buffer.clear();
    }

private:
    void append(QByteArrayView bytes) { m_buffer.append(bytes.data(), std::size_t(bytes.size())); }
    void endItem()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() >= std::size_t(FlushAt))
            flush();
    }
    void nullValue(int type)
    {
        switch (type) {
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case 5: // Currency
        case FieldType::Single:
        case 7: // Double
            plain("0");
            return;
        default:
            break;
        }
        // An unknown date stays unknown: a day in its place would come back
        // as a date nobody entered.
        plain("#NULL#");
    }
    void date(const FieldDef &field, const QVariant &value)
    {
        QDateTime when;
        if (value.metaType().id() == QMetaType::QDate)
            when = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.metaType().id() == QMetaType::QDateTime)
            when = value.toDateTime();
        else
            when = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!when.isValid()) {
            nullValue(field.type);
            return;
        }
        QString item = QLatin1Char('#') + when.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (when.time() != QTime(0, 0))
            item += QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
        plain((item + QLatin1Char('#')).toLatin1());
    }

    QIODevice &m_out;
    const TextForm m_form;
    // Its appends are inline, and it keeps its storage when it is written.
    TextBuffer m_buffer{std::size_t(FlushAt) * 2};
};

// Whether the bytes are "yyyy-MM-dd" of a real day: written as they stand.
bool isPlainDay(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (const char c : text) {
        if (c == '-') {
            ++part;
        } else if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return QDate(parts[0], parts[1], parts[2]).isValid();
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// The walk over the tables, one level per table: its rows under one parent
// row are read through a cursor prepared once and run again for each parent,
// and written as they come.
class Walk
{
public:
    Walk(Database &db, ItemWriter &out, ProgressScope *progress)
        : m_db(db), m_out(out), m_progress(progress)
    {}

    // Writes each row of the table under the parent key, each followed by
    // the rows under it.
    void rows(const ExportTables::Table &table, const QString &keyColumn, qint64 key)
    {
        rows(level(table, keyColumn), key);
    }

private:
    // A table read under its parent, found once: its fields, their items and
    // their columns of the cursor, and the levels under it.
    struct Level
    {
        const ExportTables::Table *table = nullptr;
        QString keyColumn;
        TableDef def;
        QList<QByteArray> names; // each field's name as its item
        QList<bool> gridContents; // by field
        QByteArray opening;
        QByteArray closing;
        QList<Level *> children; // found at its first row
        bool childrenFound = false;
        std::unique_ptr<RowCursor> rows;
        QVariantList params; // the parent key
        QList<int> columns; // of the cursor, by field
        int idColumn = 0;   // of the cursor
        bool counted = false; // a row of it is a step of the progress
    };

    void rows(Level &level, qint64 key)
    {
        if (level.rows) {
            level.params[0] = key;
            level.rows->rerun(level.params);
        } else {
            level.params = {key};
            level.rows = std::make_unique<RowCursor>(
                m_db,
                QStringLiteral("SELECT * FROM ") + level.table->name + QStringLiteral(" WHERE ") +
                    level.keyColumn + QStringLiteral(" = ?"),
                level.params);
            for (const FieldDef &field : level.def.fields)
                level.columns.append(columnOf(*level.rows, field.name));
            level.idColumn = columnOf(*level.rows, level.table->idColumn);
        }
        RowCursor &rows = *level.rows;
        while (rows.next()) {
            if (!level.childrenFound) {
                level.childrenFound = true;
                for (const QString &child : ExportTables::childrenOf(level.table->name)) {
                    const ExportTables::Table &table = *ExportTables::find(child);
                    level.children.append(&this->level(table, table.parentColumn));
                }
            }
            m_out.plain(level.opening);
            for (qsizetype i = 0; i < level.def.fields.size(); ++i) {
                m_out.plain(level.names.at(i));
                cell(level.def.fields.at(i), level.gridContents.at(i), rows, level.columns.at(i));
            }
            m_out.plain(level.closing);
            const qint64 id = rows.integer(level.idColumn);
            for (Level *child : std::as_const(level.children))
                this->rows(*child, id);
            if (m_progress && level.counted)
                m_progress->setValue(++m_counted);
        }
    }

    static QByteArray nameItem(const QString &name) { return '"' + Cp1252::encode(name) + '"'; }

    static int columnOf(const RowCursor &rows, const QString &name)
    {
        const int column = int(rows.columns().indexOf(name, Qt::CaseInsensitive));
        if (column < 0)
            throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("ProgramExport"),
                                QStringLiteral("Item not found in this collection: %1.").arg(name));
        return column;
    }

    Level &level(const ExportTables::Table &table, const QString &keyColumn)
    {
        const QString key = table.name + QLatin1Char('.') + keyColumn;
        auto found = m_levels.find(key);
        if (found != m_levels.end())
            return *found->second;
        auto level = std::make_unique<Level>();
        level->table = &table;
        level->keyColumn = keyColumn;
        level->def = m_db.tableDef(table.name);
        for (const FieldDef &field : level->def.fields) {
            level->names.append(nameItem(field.name));
            level->gridContents.append(field.name == QLatin1String("PageGridContents"));
        }
        level->opening = nameItem(table.name);
        level->closing = nameItem(QLatin1Char('/') + table.name);
        level->counted = table.name == CountedTable;
        return *m_levels.emplace(key, std::move(level)).first->second;
    }

    // A value as it is stored, written without a QVariant where its form is
    // plain: whole numbers, Booleans, plain days and texts of ASCII.
    void cell(const FieldDef &field, bool gridContents, const RowCursor &rows, int column)
    {
        const bool plainColumn = rows.declared(column) == RowCursor::Declared::Plain ||
                                 rows.declared(column) == RowCursor::Declared::Unknown;
        switch (rows.stored(column)) {
        case RowCursor::Stored::Integer:
            if (plainColumn && (field.type == FieldType::Byte || field.type == FieldType::Integer ||
                                field.type == FieldType::Long)) {
                m_out.integer(rows.integer(column));
                return;
            }
            if (field.type == FieldType::Boolean) {
                m_out.plain(rows.integer(column) != 0 ? "#TRUE#" : "#FALSE#");
                return;
            }
            break;
        case RowCursor::Stored::Text: {
            const QByteArrayView text = rows.utf8(column);
            if (plainColumn && (field.type == FieldType::Text || field.type == FieldType::Memo) &&
                (m_out.form() == TextForm::Utf8 || isAscii(text))) {
                m_out.quoted(text);
                if (gridContents)
                    m_out.plain("#NULL#");
                return;
            }
            if (field.type == FieldType::Date && isPlainDay(text)) {
                m_out.date(text);
                return;
            }
            break;
        }
        default:
            break;
        }
        m_out.value(field, rows.value(column));
    }

    Database &m_db;
    ItemWriter &m_out;
    ProgressScope *m_progress;
    int m_counted = 0;
    std::map<QString, std::unique_ptr<Level>> m_levels;
};

int athleteCount(Database &db, int programID)
{
    RowCursor count(db,
                    QStringLiteral("SELECT COUNT(*) FROM Athletes JOIN Teams ON AthleteTeamID = "
                                   "TeamID JOIN Sports ON TeamSportID = SportID WHERE "
                                   "SportProgramID = ?"),
                    {programID});
    return count.next() ? int(count.integer(0)) : 0;
}

void writeProgram(Database &db, int programID, QIODevice &out, ProgressSink *progress,
                  TextForm form)
{
    std::optional<ProgressScope> athletes;
    if (progress)
        athletes.emplace(*progress, QString(), athleteCount(db, programID));
    ItemWriter writer(out, form);
    writer.text(QStringLiteral("VL 2.0"));
    const ExportTables::Table &programs = ExportTables::all().first();
    Walk(db, writer, athletes ? &*athletes : nullptr).rows(programs, programs.idColumn, programID);
    writer.text(QStringLiteral("end"));
    writer.flush();
}

} // namespace

void WriteProgram(Database &db, int programID, QIODevice &out, ProgressSink *progress)
{
    try {
        writeProgram(db, programID, out, progress, TextForm::CodePage1252);
    } catch (const NeedsUtf8 &) {
        // Written again from the start. A text takes at least as many bytes
        // in UTF-8 as in code page 1252, so the whole file covers every byte
        // written before.
        if (!out.seek(0))
            throw NumberedError(DbErrors::CannotWrite, QStringLiteral("ProgramExport"),
                                out.errorString());
        writeProgram(db, programID, out, progress, TextForm::Utf8);
    }
}

QString ExportProgram(Database &db, int programID, const QString &path, ProgressSink *progress)
{
    const QString failed = QStringLiteral("The export file \"%1\" could not be written").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed + QStringLiteral(": ") + file.errorString();
    try {
        WriteProgram(db, programID, file, progress);
    } catch (const NumberedError &error) {
        file.cancelWriting();
        return failed + QStringLiteral(": ") + error.description();
    }
    if (!CommitApart(file, progress))
        return failed + QStringLiteral(": ") + file.errorString();
    return QString();
}

} // namespace ProgramExport
