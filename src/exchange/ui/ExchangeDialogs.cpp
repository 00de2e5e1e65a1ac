/*
 * Runs the file exchange tools of the main window. The tool passed to open decides the path:
 * export and import first ask for a file through the replaceable chooseFile function and then hand
 * its path to ProgramTransfer, while the athlete import and the athlete move each run a modal
 * dialog.
 */
#include "exchange/ui/ExchangeDialogs.h"

#include "commands/CommandWindow.h"
#include "common/GlobalState.h"
#include "exchange/ProgramTransfer.h"
#include "exchange/ui/frmImportAthletes.h"
#include "exchange/ui/frmMoveAthlete.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString Filter = QStringLiteral("Vantrel Export File (*.vlx);;All files (*)");

// The hourglass while a command runs.
class WaitCursor
{
public:
    // Override cursors form a stack, so each object pushes one and its destructor pops it, on an
    // early return or an exception too. A copy would pop twice, hence the deleted copy operations.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

ExchangeDialogs::FileChooser &ExchangeDialogs::chooseFile()
{
    // One function for the whole process, returned by reference: assigning to the result changes
    // every later question.
    static FileChooser choose = [](QWidget *parent, const QString &title, bool save) {
        if (save)
            return QFileDialog::getSaveFileName(parent, title, QString(), Filter);
        return QFileDialog::getOpenFileName(parent, title, QString(), Filter);
    };
    return choose;
}

ExchangeDialogs::ExchangeDialogs(QWidget &parent, CommandWindow &window)
    : m_parent(parent), m_window(window)
{}

void ExchangeDialogs::open(ToolCommands::Tool tool)
{
    using ToolCommands::Tool;
    switch (tool) {
    case Tool::ExportProgram: {
        const ProgramClass *program = Global().CurrentProgram;
        if (!program)
            return;
        QString path = chooseFile()(&m_parent, QStringLiteral("Export Vantrel Program"), true);
        if (path.isEmpty())
            return;
        // Only a name without a suffix gets one: "plan" becomes "plan.vlx", while "plan.v2" stays
        // as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".vlx");
        const WaitCursor wait;
        ProgramTransfer::ExportTrainingProgram(*program, path);
        return;
    }
    case Tool::ImportProgram: {
        const QString path =
            chooseFile()(&m_parent, QStringLiteral("Import Vantrel Program"), false);
        if (path.isEmpty())
            return;
        const WaitCursor wait;
        ProgramTransfer::ImportTrainingProgram(m_window, path);
        return;
    }
    case Tool::ImportAthletes:
        // The node is selected again however the dialog was closed, as the result of exec is not
        // looked at.
        if (TeamClass *team = Global().CurrentTeam) {
            frmImportAthletes dialog(*team, &m_parent);
            dialog.exec();
            // The pane shows the team's athletes as the tree does.
            m_window.selectNode(QString(Global().CurrentNodeKey));
        }
        return;
    default:
        break;
    }
}

void ExchangeDialogs::moveAthlete(AthleteClass &athlete)
{
    frmMoveAthlete dialog(m_window, athlete, &m_parent);
    dialog.exec();
}
