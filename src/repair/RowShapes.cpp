/*
 * Judges a row by how many values it has, the kind of each and, for some shapes, their text.
 * Nothing is kept between calls, so each answer rests on the arguments alone. The shape checks
 * test the row's size before they read a value by position, and tableDefined relies on
 * isCatalogueRow for that before it compares the three names. StrayPlacement combines these
 * answers over all the rows of a tree to narrow down the tables it may belong to.
 */
#include "repair/RowShapes.h"

#include "common/PasswordHash.h"
#include "engine/FieldType.h"

namespace {

using Kind = PageReader::Value::Kind;

} // namespace

bool RowShapes::fits(const PageReader::Row &row, const TableDef &table, Fit fit)
{
    const qsizetype columns = table.fields.size();
    if (row.isEmpty() || row.size() > columns || (row.size() < columns && !fit.shortRows))
        return false;
    // Only the values present are checked, so a short row is matched against the leading columns.
    // Null passes in every column.
    for (qsizetype i = 0; i < row.size(); ++i) {
        const FieldDef &field = table.fields.at(i);
        const Kind kind = row.at(i).kind;
        // The key is the row's own rowid, and SQLite stores Null in its column.
        if (field.attributes & FieldAttribute::AutoIncrement) {
            if (kind != Kind::Null)
                return false;
        } else if (field.type == FieldType::Text || field.type == FieldType::Memo) {
            // Bytes pass in a text column; only numbers rule it out.
            if (kind == Kind::Integer || kind == Kind::Real)
                return false;
        } else if (fit.strictly && field.type != FieldType::Date &&
                   (kind == Kind::Text || kind == Kind::Blob)) {
            return false;
        }
    }
    return true;
}

bool RowShapes::isCatalogueRow(const PageReader::Row &row)
{
    return row.size() == 5 && row.at(0).kind == Kind::Text && row.at(1).kind == Kind::Text &&
           row.at(2).kind == Kind::Text && row.at(3).kind == Kind::Integer &&
           (row.at(4).kind == Kind::Null ||
            (row.at(4).kind == Kind::Text && row.at(4).bytes.startsWith("CREATE ")));
}

QString RowShapes::tableDefined(const PageReader::Row &row)
{
    // A table's row by its type or by its statement: a letter of either
    // may be damaged.
    static const QByteArray Create = "CREATE TABLE ";
    if (!isCatalogueRow(row))
        return {};
    const QByteArray &statement = row.at(4).bytes;
    const bool creates = row.at(4).kind == Kind::Text && statement.startsWith(Create);
    if (text(row.at(0)) != QLatin1String("table") && !creates)
        return {};
    const QString name = text(row.at(1));
    const QString table = text(row.at(2));
    if (name.compare(table, Qt::CaseInsensitive) == 0)
        return table;
    // The name the statement gives, quoted or not.
    QByteArray stated;
    // For CREATE TABLE "Books" (...) this gives Books: reading starts after the opening quote and
    // stops at the closing one.
    if (creates) {
        const bool quoted = statement.size() > Create.size() && statement.at(Create.size()) == '"';
        const qsizetype from = Create.size() + (quoted ? 1 : 0);
        qsizetype to = from;
        while (to < statement.size() &&
               (quoted ? statement.at(to) != '"'
                       : statement.at(to) != '(' && statement.at(to) != ' '))
            ++to;
        stated = statement.mid(from, to - from);
    }
    // With name Boks, table name Books and statement Books, the statement does not back the name,
    // so Books is returned.
    return QString::fromUtf8(stated).compare(name, Qt::CaseInsensitive) == 0 ? name : table;
}

bool RowShapes::isSequenceRow(const PageReader::Row &row)
{
    return row.size() == 2 && row.at(0).kind == Kind::Text && row.at(1).kind == Kind::Integer;
}

bool RowShapes::isPasswordRow(const PageReader::Row &row)
{
    return row.size() == 1 && row.at(0).kind == Kind::Text &&
           PasswordHash::isIntactHash(text(row.at(0)));
}

QString RowShapes::text(const PageReader::Value &v)
{
    return QString::fromUtf8(v.bytes);
}

int RowShapes::tableIndex(const QList<TableDef> &tables, const QString &name)
{
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (tables.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
