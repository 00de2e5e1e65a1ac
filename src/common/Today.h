#pragma once

#include <QDate>

// The one source of the current date. Every reader of "today" (tag values,
// time frames, ages, default dates, the daily backup) asks here, so that a
// test can fix the date the program sees.
QDate Today();

// Fixes the date Today() returns until the returned guard ends; tests only.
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
