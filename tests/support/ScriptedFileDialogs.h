#pragma once

#include "files/FileDialogs.h"

#include <QStringList>

// Answers every file dialog with one scripted name (empty: the user cancels)
// and remembers the titles it was asked with and the files it was to start on.
class ScriptedFileDialogs : public FileDialogs
{
public:
    QString saveFileName(const QString &title, const QString &suggestedFile) override
    {
        suggestions << suggestedFile;
        return answer(title);
    }
    QString openFileName(const QString &title) override { return answer(title); }

    QString name;
    QStringList titles;
    QStringList suggestions; // of the save dialogs

private:
    QString answer(const QString &title)
    {
        titles << title;
        return name;
    }
};
