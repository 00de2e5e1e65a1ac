#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <deque>

// The texts of GeneralNumberText and ViewTexts::shortDate, each worked
// out once for a fill: a large grid shows the same marks and dates many times
// over. The texts are those of the locale at the time each was first asked for.
// A text given stays where it is for the cache's lifetime.
class ViewTextCache
{
public:
    const QString &generalNumber(float value);
    const QString &shortDate(const QDate &date);

private:
    QHash<quint32, const QString *> m_numbers; // by the value's bits
    QHash<qint64, const QString *> m_dates;    // by Julian day
    std::deque<QString> m_texts;               // never moved by later texts
};
