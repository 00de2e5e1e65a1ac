#pragma once

#include <QVariant>

#include <optional>
#include <span>
#include <vector>

// How sort keys of any kind compare. Numbers, dates (as their serial day
// numbers counted from 1899-12-30) and Booleans (true = -1) compare by value
// and stand below every text; texts compare by character codes, case-sensitive;
// Empty counts as 0 against a number and as "" against a text; Null compares
// with nothing, not even with itself.
enum class KeyOrder
{
    Less,
    Equal,
    Greater,
    Unordered
};

KeyOrder CompareKeys(const QVariant &a, const QVariant &b);

// The value of a key that is numeric: a number, a Boolean, Empty (0) or a text
// that reads as a number (regional form of QLocale(), else with a "."). Dates,
// Null and other texts give nothing.
std::optional<double> NumericKeyValue(const QVariant &key);

// The serial day number of a date or date and time (1899-12-30 is 0).
double DateSerial(const QDateTime &dateTime);

// A key prepared once for many comparisons.
struct PreparedKey
{
    enum Kind
    {
        Number, // also a Boolean, and Empty among keys without texts
        Date,
        Text // also Empty among texts
    };
    Kind kind = Number;
    double number = 0;
    QString text;
};

// The keys prepared so that ComparePrepared orders them as CompareKeys does;
// none when CompareKeys does not order them consistently: a Null key, a
// number that is not a number (NaN), or Empty among texts and numbers alike
// (it equals both 0 and "", which differ).
std::optional<std::vector<PreparedKey>> PrepareKeys(std::span<const QVariant *const> keys);

// Below 0, 0 or above 0 as a is less than, equal to or greater than b.
int ComparePrepared(const PreparedKey &a, const PreparedKey &b);
