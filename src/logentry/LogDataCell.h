#pragma once

#include <QString>

// Bits of a cell's flag word: changed (to be written by Apply Changes),
// ignored (a bad test) and to be retested. At most one of ignored and retest.
namespace LogDataFlags {
inline constexpr qint16 Changed = 1;
inline constexpr qint16 Ignored = 2;
inline constexpr qint16 Retest = 4;
} // namespace LogDataFlags

// One athlete's result on one date in the log data grid: the number as typed
// or loaded and its flag, beside the same two as they were loaded. The cell's
// text puts "X " (ignored) or "R " (retest) before the number; an empty number
// means no History row. A cell counts as changed only while its text differs
// from the loaded one, so that typing a value back undoes the mark.
struct LogDataCell
{
    QString value;
    qint16 flag = 0; // LogDataFlags::Ignored, Retest or 0
    QString loadedValue;
    qint16 loadedFlag = 0;

    // The text shown: the flag's prefix and the number.
    QString text() const;
    bool changed() const { return value != loadedValue || flag != loadedFlag; }
    // The flag word: the flag, plus Changed while the cell is changed.
    qint16 flagWord() const { return qint16(flag | (changed() ? LogDataFlags::Changed : 0)); }
    bool isEmpty() const { return value.isEmpty(); }
};

// The prefix a flag puts before the number ("X ", "R " or none).
QString LogDataPrefix(qint16 flag);
// The number and flag a cell text stands for: the part after the first blank
// of the trimmed text ("X 25" gives 25, flagged ignored), else the whole text.
void SplitLogDataText(const QString &text, QString &value, qint16 &flag);
// The value text as a number written with "." ("180", "-2.5"), with commas
// that group thousands where the settings' group separator is a comma
// ("1,234.5"); none for text that is not a plain finite number.
bool LogDataNumber(const QString &value, float &number);
