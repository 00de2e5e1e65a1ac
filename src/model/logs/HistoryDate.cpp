#include "model/logs/HistoryDate.h"

#include "common/NumberedError.h"

namespace HistoryDate {

QDate parse(const QString &text, const QString &source)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("M/d/yyyy"));
    if (!date.isValid())
        throw NumberedError(RuntimeErrors::TypeMismatch, source,
                            QStringLiteral("\"%1\" is not a date.").arg(text));
    return date;
}

void require(const QDate &date, const QString &source)
{
    if (!date.isValid())
        throw NumberedError(RuntimeErrors::TypeMismatch, source,
                            QStringLiteral("The date is not valid."));
}

} // namespace HistoryDate
