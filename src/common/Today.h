#pragma once

#include <QDate>

// The one source of the current date. Every reader of "today" (tag values,
// time frames, ages, default dates, the daily backup) asks here, so that a
// test can fix the date the program sees.
QDate Today();

// Fixes the date Today() returns until the guard ends: a test fixes the date
// it needs, and a long operation (the cards of a whole team) keeps the day it
// began with, reading the clock once rather than for every tag.
class FixedToday
{
public:
    explicit FixedToday(const QDate &date);
    ~FixedToday();
    FixedToday(const FixedToday &) = delete;
    FixedToday &operator=(const FixedToday &) = delete;

private:
    QDate m_previous;
};
