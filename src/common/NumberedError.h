#pragma once

#include <QString>
#include <stdexcept>

// An error the user must see: a number, the operation that raised it (its
// source, such as "ProgramsCol.Add") and a text. Windows catch it and show the
// text; ReportError logs it.
class NumberedError : public std::runtime_error
{
public:
    NumberedError(int number, QString source, QString description);

    int number() const noexcept { return m_number; }
    const QString &source() const noexcept { return m_source; }
    const QString &description() const noexcept { return m_description; }

private:
    int m_number;
    QString m_source;
    QString m_description;
};

// Numbers the runtime raises for failures of the shared helpers.
namespace RuntimeErrors {
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUseOfNull = 94;

// The error with one of the numbers above and its standard text ("Overflow",
// "Subscript out of range", "Type mismatch", "Invalid use of Null").
NumberedError make(int number, const QString &source);
} // namespace RuntimeErrors
