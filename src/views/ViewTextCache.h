#pragma once

#include <QDate>
#include <QString>

#include <unordered_map>

// The texts of ViewTexts::generalNumber and ViewTexts::shortDate, each worked
// out once for a fill: a large grid shows the same marks and dates many times
// over. The texts are those of the locale at the time each was first asked for.
// A text given stays where it is for the cache's lifetime.
class ViewTextCache
{
public:
    const QString &generalNumber(float value);
    const QString &shortDate(const QDate &date);

private:
    // Node-based, so that later texts never move earlier ones.
    std::unordered_map<quint32, QString> m_numbers; // by the value's bits
    std::unordered_map<qint64, QString> m_dates;    // by Julian day
};
