#pragma once

#include <QString>
#include <QVariant>

// One column that a current database file must have, with everything the check
// compares and the upgrade applies.
struct SchemaField
{
    QString TableName;
    QString FieldName;
    int Type = 0; // FieldType
    int Size = 0; // characters of a Text column; 0 = no size stated
    bool AllowZeroLength = false;
    int Attributes = 0;      // FieldAttribute bits
    int OrdinalPosition = 0; // 1-based within the table
    bool Indexed = false;    // the table has an index named after the column
    bool Unique = false;
    QVariant InitialValue; // given to rows already present when the column is added; invalid = none
    bool DeleteField = false; // obsolete: removed where present
    bool Primary = false;     // the table's key; its "PrimaryKey" index is over this column
    bool Required = false;    // may not hold Null

    bool operator==(const SchemaField &) const = default;
};
