#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Cell references inside the formulas of grid sections: column letters
// followed by the row number, as in A1, c12 or AB3 (letters in either case;
// A is column 1, Z 26, AA 27). A "$" before the letters or before the digits
// marks that part absolute for copying and is ignored when the formula is
// evaluated ("$A$1" is A1). A reference stands alone: letters or digits
// right before it ("2A1", "5e3") or right after it ("A1B") make it none, so
// numbers and names pass through to the evaluator untouched.

struct CellReference
{
    QString Text;                // as written, "$" included
    int Row = -1;                // -1 when out of range
    int Column = -1;             // -1 when out of range
    bool RowAbsolute = false;    // a "$" stands between the letters and the digits
    bool ColumnAbsolute = false; // the reference begins with "$"
    qsizetype Start = 0;         // index of its first character in the formula, from 0
    qsizetype Length = 0;        // characters of Text
};

// The column number of a run of letters ("a" and "A" 1 ... "z" 26, "aa" 27);
// -1 for an empty run, any other character, or a column beyond the grid's
// largest.
int ColumnLettersToNumber(QStringView letters);

// The lower-case letters of a column number ("a" for 1, "aa" for 27); "" for a
// number below 1 or beyond the grid's largest.
QString ColumnNumberToLetter(int column);

// All the digits of a reference read as one number; -1 without digits or
// beyond the grid's largest row.
int CellReferenceRow(QStringView reference);

// ColumnLettersToNumber of all characters that are neither digits nor "$";
// -1 when there are none.
int CellReferenceColumn(QStringView reference);

// The references of a formula in the order they stand.
QList<CellReference> ParseCellReferences(QStringView formula);

// Their texts as written, "$" included.
QStringList ListCellReferences(QStringView formula);
