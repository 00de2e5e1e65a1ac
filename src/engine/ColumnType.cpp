/*
 * Translates field definitions into SQLite column clauses and catalogue entries back into field
 * definitions. What SQLite has no flag for travels in the declared type: the kind of field as a
 * type word, a ban on empty text as a marker and the length of a text as a number in brackets. The
 * writing and the reading half must therefore change together, or a field would read back
 * differently from how it was made.
 */
#include "engine/ColumnType.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"
#include "engine/FieldSize.h"
#include "engine/FieldType.h"

#include <QRegularExpression>

namespace {

// A text column that may not hold the empty text carries this word in its
// declared type, so the catalogue can tell.
const QString NotEmptyMarker = QStringLiteral(" NOTEMPTY");

bool isTextual(int type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

} // namespace

// Doubles the quotes inside the name, so that it cannot end the quoted identifier early: a"b
// becomes "a""b".
QString ColumnType::quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Builds the clause from left to right: quoted name, type, key, NOT NULL, collation, checks. An
// unknown type throws, so no column is made that could not be read back as its own kind.
QString ColumnType::columnDefinition(const FieldDef &field)
{
    QString type;
    switch (field.type) {
    case FieldType::Boolean:
        type = QStringLiteral("BOOLEAN");
        break;
    case FieldType::Byte:
        type = QStringLiteral("BYTE");
        break;
    case FieldType::Integer:
        type = QStringLiteral("SMALLINT");
        break;
    case FieldType::Long:
        type = QStringLiteral("INTEGER");
        break;
    case FieldType::Single:
        type = QStringLiteral("FLOAT");
        break;
    case FieldType::Date:
        type = QStringLiteral("DATETIME");
        break;
    case FieldType::Text:
        type = QStringLiteral("VARCHAR");
        break;
    case FieldType::Memo:
        type = QStringLiteral("LONGTEXT");
        break;
    default:
        throw NumberedError(DbErrors::StatementFailed, QStringLiteral("Database.CreateField"),
                            QStringLiteral("Field '%1' has an unknown data type %2.")
                                .arg(field.name)
                                .arg(field.type));
    }
    const bool notEmpty = isTextual(field.type) && !field.allowZeroLength;
    if (notEmpty)
        type += NotEmptyMarker;
    // The size follows the marker, as SQLite takes a bracketed number only after the last word of
    // a type: a text of 50 that may not be empty is declared VARCHAR NOTEMPTY(50).
    if (field.type == FieldType::Text)
        type += QStringLiteral("(%1)").arg(FieldSize::characters(field));

    QString def = quoted(field.name) + QLatin1Char(' ') + type;
    if (field.attributes & FieldAttribute::AutoIncrement) {
        // SQLite accepts AUTOINCREMENT only on a column declared INTEGER, which is the type Long
        // gets.
        if (field.type != FieldType::Long)
            throw NumberedError(DbErrors::StatementFailed, QStringLiteral("Database.CreateField"),
                                QStringLiteral("Only a Long field can be an autonumber key."));
        def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    }
    if (field.required)
        def += QStringLiteral(" NOT NULL");
    // Comparisons, sorting and indexes on the column ignore the case of ASCII letters.
    if (isTextual(field.type))
        def += QStringLiteral(" COLLATE NOCASE");
    // NULL passes this check, since a comparison with NULL is not false; only NOT NULL keeps it
    // out.
    if (notEmpty)
        def += QStringLiteral(" CHECK(") + quoted(field.name) + QStringLiteral(" <> '')");
    def += FieldSize::constraint(field);
    return def;
}

FieldDef ColumnType::fieldFromCatalogue(const QString &name, const QString &declaredType,
                                        bool notNull, bool autoIncrementKey, int ordinalPosition)
{
    FieldDef f;
    f.name = name;
    f.ordinalPosition = ordinalPosition;
    f.required = notNull;

    // Upper case lets the type words of other programs match however they were written.
    QString decl = declaredType.trimmed().toUpper();
    bool notEmpty = false;
    // The marker goes before the size is parsed: VARCHAR NOTEMPTY(50) becomes VARCHAR(50), which
    // then splits into VARCHAR and 50.
    if (decl.contains(NotEmptyMarker)) {
        notEmpty = true;
        decl.remove(NotEmptyMarker);
    }
    // Takes one whole number in brackets. A type such as DECIMAL(10,2) does not match, stays whole
    // and ends as long binary below.
    static const QRegularExpression sized(QStringLiteral("^([A-Z ]+?)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    int size = 0;
    if (const auto m = sized.match(decl); m.hasMatch()) {
        decl = m.captured(1).trimmed();
        size = m.captured(2).toInt();
    }

    // The exact words come before the searches for parts of words, or SMALLINT would be taken for
    // a Long because it contains INT.
    if (decl == QLatin1String("BOOLEAN"))
        f.type = FieldType::Boolean;
    else if (decl == QLatin1String("BYTE"))
        f.type = FieldType::Byte;
    else if (decl == QLatin1String("SMALLINT"))
        f.type = FieldType::Integer;
    else if (decl == QLatin1String("INTEGER"))
        f.type = FieldType::Long;
    else if (decl == QLatin1String("FLOAT"))
        f.type = FieldType::Single;
    else if (decl == QLatin1String("DATETIME"))
        f.type = FieldType::Date;
    else if (decl == QLatin1String("VARCHAR"))
        f.type = FieldType::Text;
    else if (decl == QLatin1String("LONGTEXT"))
        f.type = FieldType::Memo;
    // A quoted word is no type any program writes: a comma damaged into a
    // space runs the next column into this one's type.
    else if (decl.contains(QLatin1Char('"')))
        f.type = 11; // long binary
    // Columns written by other programs: reported by their nearest kind, so a
    // schema check sees the difference.
    else if (decl.contains(QLatin1String("INT")))
        f.type = FieldType::Long;
    else if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("TEXT")) ||
             decl.contains(QLatin1String("CLOB")))
        f.type = FieldType::Memo;
    else if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) ||
             decl.contains(QLatin1String("DOUB")))
        f.type = 7; // double
    else
        f.type = 11; // long binary

    // A size in any other declaration, as in NVARCHAR(20), is dropped, because that column is
    // reported as a Memo.
    if (f.type == FieldType::Text)
        f.size = size;
    if (isTextual(f.type)) {
        f.attributes = FieldAttribute::VariableSize;
        f.allowZeroLength = !notEmpty;
    } else {
        f.attributes = FieldAttribute::FixedSize;
        if (autoIncrementKey)
            f.attributes |= FieldAttribute::AutoIncrement;
    }
    return f;
}
