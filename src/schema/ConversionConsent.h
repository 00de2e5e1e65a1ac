#pragma once

#include <QString>

// The answers of the conversion's consent question.
namespace ConvertAnswers {
inline constexpr int None = 0; // closed without an answer
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace ConvertAnswers

// Asks the user whether a file that differs from the expected schema may be
// converted. The ui shows the conversion dialog; tests give scripted answers.
class ConversionConsent
{
public:
    virtual ~ConversionConsent() = default;
    // Shows the file's path and the differences found (one line each, ended by
    // CR LF) and returns ConvertAnswers::Yes, No or None.
    virtual int ask(const QString &sourceFileName, const QString &details) = 0;
};
