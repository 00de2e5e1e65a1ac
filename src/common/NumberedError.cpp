/*
 * Builds the exceptions that carry a number, a source and a text, with make() supplying the text
 * for known numbers.
 */
#include "common/NumberedError.h"

// The base class is initialized first, so the description is converted for what() before it is
// moved from.
NumberedError::NumberedError(int number, QString source, QString description)
    : std::runtime_error(description.toStdString()), m_number(number), m_source(std::move(source)),
      m_description(std::move(description))
{
}

NumberedError RuntimeErrors::make(int number, const QString &source)
{
    QString text;
    switch (number) {
    case Overflow:
        text = QStringLiteral("Overflow");
        break;
    case SubscriptOutOfRange:
        text = QStringLiteral("Subscript out of range");
        break;
    case TypeMismatch:
        text = QStringLiteral("Type mismatch");
        break;
    case InvalidUseOfNull:
        text = QStringLiteral("Invalid use of Null");
        break;
    default:
        text = QStringLiteral("Error %1").arg(number);
        break;
    }
    return NumberedError(number, source, text);
}
