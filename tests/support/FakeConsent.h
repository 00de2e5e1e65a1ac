#pragma once

#include "schema/ConversionConsent.h"

// Answers the consent question from a script and remembers what it was shown.
class FakeConsent : public ConversionConsent
{
public:
    explicit FakeConsent(int answer = ConvertAnswers::Yes) : m_answer(answer) {}
    int ask(const QString &sourceFileName, const QString &details) override
    {
        ++asked;
        shownFile = sourceFileName;
        shownDetails = details;
        return m_answer;
    }
    int asked = 0;
    QString shownFile;
    QString shownDetails;

private:
    int m_answer;
};
