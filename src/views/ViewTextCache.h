#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The texts of ViewTexts::generalNumber and ViewTexts::shortDate, each worked
// out once for a fill: a large grid shows the same marks and dates many times
// over. The texts are those of the locale at the time each was first asked for.
class ViewTextCache
{
public:
    const QString &generalNumber(float value);
    const QString &shortDate(const QDate &date);

private:
    QHash<quint32, QString> m_numbers; // by the value's bits
    QHash<qint64, QString> m_dates;    // by Julian day
};
