/*
 * Finds the cell references in a formula and converts between column letters and column numbers.
 * ParseCellReferences walks the formula once and hands each possible start to referenceAt, which
 * splits the text into letters and digits and has the two conversion functions turn them into
 * numbers. A reference with a number out of range is still listed, with -1 in that place.
 */
#include "model/reports/CellReferences.h"

#include "model/reports/GridContents.h"

namespace {

bool isLetter(QChar c)
{
    // Only the 52 ASCII letters count, unlike QChar::isLetter; the arithmetic on letters below
    // relies on it.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A character that joins a name or number, so that a reference cannot start
// or end next to it.
bool isWordCharacter(QChar c)
{
    return isLetter(c) || isDigit(c) || c == u'.' || c == u'_' || c == u'$';
}

// The reference that starts at `at` ("$"? letters "$"? digits), or none.
std::optional<CellReference> referenceAt(QStringView formula, qsizetype at)
{
    const qsizetype n = formula.size();
    qsizetype p = at;
    CellReference reference;
    if (p < n && formula[p] == u'$') {
        reference.ColumnAbsolute = true;
        ++p;
    }
    const qsizetype letters = p;
    while (p < n && isLetter(formula[p]))
        ++p;
    // "$5" ends here: a "$" without letters after it starts no reference.
    if (p == letters)
        return std::nullopt;
    const qsizetype lettersEnd = p;
    if (p < n && formula[p] == u'$') {
        reference.RowAbsolute = true;
        ++p;
    }
    const qsizetype digits = p;
    while (p < n && isDigit(formula[p]))
        ++p;
    // "SUM" fails for want of digits, "A1B" and "A1.5" because the name or number goes on after
    // the digits.
    if (p == digits || (p < n && isWordCharacter(formula[p])))
        return std::nullopt;
    reference.Start = at;
    reference.Length = p - at;
    reference.Text = formula.sliced(at, p - at).toString();
    reference.Column = ColumnLettersToNumber(formula.sliced(letters, lettersEnd - letters));
    reference.Row = CellReferenceRow(formula.sliced(digits, p - digits));
    return reference;
}

} // namespace

// The last column a grid can have ("zz").
constexpr int LastColumn = GridContents::MaxColumns - 1;

int ColumnLettersToNumber(QStringView letters)
{
    if (letters.isEmpty())
        return -1;
    qint64 number = 0;
    for (const QChar c : letters) {
        if (!isLetter(c))
            return -1;
        // Base 26 with digits 1 to 26 and no zero: "ab" gives 1 * 26 + 2 = 28.
        number = number * 26 + (c.toLower().unicode() - u'a' + 1);
        // Checked after each letter, so a long run of letters stops here before the number can
        // overflow.
        if (number > LastColumn)
            return -1;
    }
    return int(number);
}

QString ColumnNumberToLetter(int column)
{
    if (column < 1 || column > LastColumn)
        return {};
    QString letters;
    // The - 1 accounts for the missing zero digit. For 52, 51 % 26 = 25 gives "z" and 51 / 26 = 1
    // leaves "a", hence "az".
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'a' + (rest - 1) % 26));
    return letters;
}

int CellReferenceRow(QStringView reference)
{
    // -1 stands for "no digit seen yet", which keeps an empty run apart from a row written as 0.
    qint64 row = -1;
    for (const QChar c : reference) {
        if (!isDigit(c))
            continue;
        row = (row < 0 ? 0 : row * 10) + (c.unicode() - u'0');
        if (row > GridContents::MaxRows)
            return -1;
    }
    return int(row);
}

int CellReferenceColumn(QStringView reference)
{
    QString letters;
    for (const QChar c : reference)
        if (!isDigit(c) && c != u'$')
            letters += c;
    return ColumnLettersToNumber(letters);
}

QList<CellReference> ParseCellReferences(QStringView formula)
{
    QList<CellReference> references;
    for (qsizetype p = 0; p < formula.size();) {
        const QChar c = formula[p];
        // In "2A1" the A follows a word character, so nothing starts there.
        const bool canStart =
            (isLetter(c) || c == u'$') && (p == 0 || !isWordCharacter(formula[p - 1]));
        if (!canStart) {
            ++p;
            continue;
        }
        if (auto reference = referenceAt(formula, p)) {
            // referenceAt has made sure that no word character follows, so the scan resumes right
            // at an operator, a bracket or the end.
            p += reference->Length;
            references.append(std::move(*reference));
            continue;
        }
        // A name: skip its whole run so that no reference starts inside it.
        ++p;
        while (p < formula.size() && isWordCharacter(formula[p]))
            ++p;
    }
    return references;
}

QStringList ListCellReferences(QStringView formula)
{
    QStringList texts;
    for (const CellReference &reference : ParseCellReferences(formula))
        texts.append(reference.Text);
    return texts;
}
