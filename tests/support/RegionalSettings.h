#pragma once

#include <QLocale>

// The user's regional settings for the span of a test: the program reads them
// through QLocale(), which is the system locale unless a default is set. The
// settings in force before come back when the object goes.
class RegionalSettings
{
public:
    explicit RegionalSettings(const QLocale &locale) { QLocale::setDefault(locale); }
    explicit RegionalSettings(const QString &name) : RegionalSettings(QLocale(name)) {}
    ~RegionalSettings() { QLocale::setDefault(m_previous); }
    RegionalSettings(const RegionalSettings &) = delete;
    RegionalSettings &operator=(const RegionalSettings &) = delete;

private:
    const QLocale m_previous;
};
