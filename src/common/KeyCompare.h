#pragma once

#include <QVariant>

#include <optional>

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
