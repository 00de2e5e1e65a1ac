#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The "Log Data Modifiers" of the log data editor: how a value is rounded when
// its cell is left, and by which method a repetition entry becomes a
// repetition maximum.
struct LogDataModifiers
{
    enum Rounding
    {
        None,
        Up,
        Down,
        Nearest
    };
    Rounding rounding = None;
    QString multiple = QStringLiteral("5");
    int method = 0; // index into RepMaxMethodNames()

    // The entries of the method list, in list order ("Brzycki" first).
    static const QStringList &RepMaxMethodNames();
    // The rep-max method the entry at that index computes.
    static int RepMaxMethodOf(int index);
    // The multiples offered in the list ("100" to "0.01").
    static const QStringList &Multiples();
};

// What leaving a cell made of its number.
struct LogDataConversion
{
    enum Outcome
    {
        Unchanged,    // nothing to convert or round
        Converted,    // a repetition entry or a rounding gave a new number
        InvalidEntry, // a repetition entry that cannot be read
        BadMultiple   // the rounding multiple is not a number, or rounds beyond any number
    };
    Outcome outcome = Unchanged;
    QString value;
};

// Whether the number text is a repetition entry ("180!6", "275!!12").
bool IsRepMaxEntry(const QString &value);
// A repetition entry as its repetition maximum, rounded to a whole number:
// w!r the one-rep max of w lifted r times, w!!r the weight to lift r times for
// a one-rep max of w. None for an entry whose parts are not numbers or whose
// count is below 1 or above 32767.
std::optional<float> RepMaxValue(const QString &entry, int method);
// The number text after the leave step: a repetition entry converted, then,
// when rounding is asked for, the number rounded to the multiple.
LogDataConversion ConvertLogDataValue(const QString &value, const LogDataModifiers &modifiers,
                                      bool round);
