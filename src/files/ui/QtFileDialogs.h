#pragma once

#include "files/FileDialogs.h"

class QWidget;

// File dialogs for database files over an owner window. Like one shared
// dialog, they start in the folder of their last use.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *owner = nullptr) : m_owner(owner) {}

    QString saveFileName(const QString &title, const QString &suggestedFile) override;
    QString openFileName(const QString &title) override;

private:
    QString ask(const QString &title, bool save, const QString &suggestedFile = {});

    QWidget *m_owner;
    QString m_lastFile;
};
