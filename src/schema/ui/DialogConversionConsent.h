#pragma once

#include "schema/ConversionConsent.h"

class QWidget;

// Asks the conversion question with the conversion dialog, a fresh one each time.
class DialogConversionConsent : public ConversionConsent
{
public:
    explicit DialogConversionConsent(QWidget *owner = nullptr) : m_owner(owner) {}
    int ask(const QString &sourceFileName, const QString &details) override;

private:
    QWidget *m_owner;
};
