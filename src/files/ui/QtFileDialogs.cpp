/*
 * Both public calls go through ask(), which shows a new dialog each time and carries the last
 * accepted file over in m_lastFile.
 */
#include "files/ui/QtFileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::saveFileName(const QString &title, const QString &suggestedFile)
{
    return ask(title, true, suggestedFile);
}

QString QtFileDialogs::openFileName(const QString &title)
{
    return ask(title, false);
}

QString QtFileDialogs::ask(const QString &title, bool save, const QString &suggestedFile)
{
    QFileDialog dialog(m_owner, title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Lets a name that does not exist yet be accepted, when opening too, so callers must check the
    // file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("Vantrel Database (*.mdb)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    // A suggested name goes before the last file; a cancelled dialog leaves m_lastFile as it was.
    const QString start = suggestedFile.isEmpty() ? m_lastFile : suggestedFile;
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    m_lastFile = dialog.selectedFiles().constFirst();
    return m_lastFile;
}
