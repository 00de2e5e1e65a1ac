#pragma once

#include "files/FileDialogs.h"

#include <QStringList>

// Answers every file dialog with one scripted name (empty: the user cancels)
// and remembers the titles it was asked with.
class ScriptedFileDialogs : public FileDialogs
{
public:
    QString saveFileName(const QString &title) override { return answer(title); }
    QString openFileName(const QString &title) override { return answer(title); }

    QString name;
    QStringList titles;

private:
    QString answer(const QString &title)
    {
        titles << title;
        return name;
    }
};
