#pragma once

#include <QString>

// Asks the user for a database file. The ui shows file dialogs filtered on
// "Vantrel Database (*.mdb)"; tests give scripted names. An empty name means
// the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // A file to write; the dialog asks before an existing file is replaced. It
    // starts on the suggested file when one is given, else as it was last used.
    virtual QString saveFileName(const QString &title, const QString &suggestedFile) = 0;
    // A file to work on; the name need not exist.
    virtual QString openFileName(const QString &title) = 0;
};
