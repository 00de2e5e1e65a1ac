/*
 * Sets up a dialog with three print choices, a cancel and, added last, a check box; each choice
 * goes through choose, which stores its number together with the box's state.
 */
#include "views/ui/frmPrintSelection.h"

#include <QCheckBox>
#include <QVBoxLayout>

frmPrintSelection::frmPrintSelection(QWidget *parent)
    : SelectionDialog(QStringLiteral("Print Selection"),
                      QStringLiteral("What do you want to print?"), parent),
      m_chkNewPage(new QCheckBox(
          QStringLiteral("When printing graphs, start a new page for each athlete?"), this))
{
    setObjectName(QStringLiteral("frmPrintSelection"));
    addChoice("cmdPrintData", QStringLiteral("Print Log Table"), [this] { choose(LogTable); });
    addChoice("cmdPrintGraphs", QStringLiteral("Print Graphs"), [this] { choose(Graphs); });
    addChoice("cmdPrintBoth", QStringLiteral("Print Both"), [this] { choose(Both); });
    addCancel();
    m_chkNewPage->setObjectName(QStringLiteral("chkNewPage"));
    rows().addWidget(m_chkNewPage);
}

void frmPrintSelection::choose(qint16 selection)
{
    PrintSelection = selection;
    // Read only when a choice is made: ticking the box alone changes nothing here.
    GroupByAthlete = m_chkNewPage->checkState() == Qt::Checked;
}
