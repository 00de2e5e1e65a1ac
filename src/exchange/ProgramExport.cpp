#include "exchange/ProgramExport.h"

#include "common/Cp1252.h"
#include "common/DecimalText.h"
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "exchange/ExportTables.h"

#include <QDateTime>
#include <QSaveFile>

namespace ProgramExport {

namespace {

constexpr qsizetype FlushAt = 1 << 20;

// Items into a device through a buffer; a refused write raises.
class ItemWriter
{
public:
    explicit ItemWriter(QIODevice &out) : m_out(out) {}
    ~ItemWriter() = default;

    void text(const QString &text)
    {
        m_buffer += '"';
        m_buffer += Cp1252::encode(text);
        m_buffer += '"';
        endItem();
    }
    void plain(const QByteArray &item)
    {
        m_buffer += item;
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
        if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
            throw NumberedError(DbErrors::CannotWrite, QStringLiteral("ProgramExport"),
                                m_out.errorString());
        m_buffer.clear();
    }

private:
    void endItem()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() >= FlushAt)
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
        case FieldType::Date:
            plain("#1990-01-01#");
            return;
        default:
            break;
        }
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
    QByteArray m_buffer;
};

class Walk
{
public:
    Walk(Database &db, ItemWriter &out) : m_db(db), m_out(out) {}

    // Writes each row of the table under the parent key, each followed by
    // the rows under it.
    void rows(const ExportTables::Table &table, const QString &keyColumn, qint64 key)
    {
        const TableDef &def = definition(table.name);
        const Recordset rs =
            m_db.openRecordset(QStringLiteral("SELECT * FROM ") + table.name +
                                   QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"),
                               {key});
        QList<int> columns;
        for (const FieldDef &field : def.fields)
            columns.append(rs.columnIndex(field.name));
        const int idColumn = rs.columnIndex(table.idColumn);
        const QStringList children = ExportTables::childrenOf(table.name);
        for (qsizetype row = 0; row < rs.recordCount(); ++row) {
            m_out.text(table.name);
            for (qsizetype i = 0; i < def.fields.size(); ++i) {
                m_out.text(def.fields.at(i).name);
                m_out.value(def.fields.at(i), rs.cell(row, columns.at(i)));
            }
            m_out.text(QLatin1Char('/') + table.name);
            const qint64 id = rs.cell(row, idColumn).toLongLong();
            for (const QString &child : children) {
                const ExportTables::Table &childTable = *ExportTables::find(child);
                rows(childTable, childTable.parentColumn, id);
            }
        }
    }

private:
    const TableDef &definition(const QString &table)
    {
        auto found = m_defs.find(table);
        if (found == m_defs.end())
            found = m_defs.insert(table, m_db.tableDef(table));
        return *found;
    }

    Database &m_db;
    ItemWriter &m_out;
    QHash<QString, TableDef> m_defs;
};

} // namespace

void WriteProgram(Database &db, int programID, QIODevice &out)
{
    ItemWriter writer(out);
    writer.text(QStringLiteral("VL 2.0"));
    const ExportTables::Table &programs = ExportTables::all().first();
    Walk(db, writer).rows(programs, programs.idColumn, programID);
    writer.text(QStringLiteral("end"));
    writer.flush();
}

QString ExportProgram(Database &db, int programID, const QString &path)
{
    const QString failed = QStringLiteral("The export file \"%1\" could not be written").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed + QStringLiteral(": ") + file.errorString();
    try {
        WriteProgram(db, programID, file);
    } catch (const NumberedError &error) {
        file.cancelWriting();
        return failed + QStringLiteral(": ") + error.description();
    }
    if (!file.commit())
        return failed + QStringLiteral(": ") + file.errorString();
    return QString();
}

} // namespace ProgramExport
