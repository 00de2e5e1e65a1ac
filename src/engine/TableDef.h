#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One column of a table as the engine reports or creates it.
struct FieldDef
{
    QString name;
    int type = 0;            // FieldType
    int size = 0;            // characters for Text, 0 otherwise
    int attributes = 0;      // FieldAttribute bits
    int ordinalPosition = 0; // 1-based position in the table; 0 = at the end when created
    bool allowZeroLength = false;
    bool required = false; // may not hold Null

    bool operator==(const FieldDef &) const = default;
};

// One index of a table, by the name the program gives it (unique per table).
struct IndexDef
{
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool required = false;

    bool operator==(const IndexDef &) const = default;
};

struct TableDef
{
    QString name;
    QList<FieldDef> fields; // in ordinal order
    QList<IndexDef> indexes;

    // Exact, case-sensitive look-ups.
    std::optional<FieldDef> field(const QString &fieldName) const;
    std::optional<IndexDef> index(const QString &indexName) const;
    bool hasField(const QString &fieldName) const { return field(fieldName).has_value(); }
    bool hasIndex(const QString &indexName) const { return index(indexName).has_value(); }
    // The place of the autonumber key among the fields; -1 when there is none.
    qsizetype autonumberColumn() const;

    bool operator==(const TableDef &) const = default;
};
