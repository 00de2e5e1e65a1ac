/*
 * Builds a two-level tree from the rows read for one kind, runs as a dialog and keeps the ID of
 * the picked row. The constructor fills the list, so a database has to be open by then or the list
 * stays empty. accept() and reject() set the result before handing over to QDialog, so it is ready
 * when exec() returns.
 */
#include "model/logs/ui/PreconfiguredPicker.h"

#include "common/GlobalState.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "engine/Database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

PreconfiguredPicker::PreconfiguredPicker(PreconfiguredKind kind, const Texts &texts,
                                         QWidget *parent)
    : QDialog(parent, FixedDialogFlags)
{
    setWindowTitle(texts.caption);

    auto *label = new QLabel(texts.label, this);
    // Description and comment in two columns; each heading spans both.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(texts.listName);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    // With no expanders and no expanding by the user, the groups stay open as fill() leaves them.
    m_list->setItemsExpandable(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFixedSize(TwipsToPixels(texts.listWidthTwips), TwipsToPixels(4500));
    label->setBuddy(m_list);

    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, &PreconfiguredPicker::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &PreconfiguredPicker::reject);

    fill(kind);
    ReturnPressesOnlyTheDefault(*this);
}

void PreconfiguredPicker::fill(PreconfiguredKind kind)
{
    if (!Global().CurrentDatabase)
        return;
    // Rows are taken in the order read: each one goes under the latest heading before it, and rows
    // that come before the first heading stand at the top level.
    QTreeWidgetItem *heading = nullptr;
    for (const PreconfiguredRow &row : PreconfiguredRows(*Global().CurrentDatabase, kind)) {
        if (row.isHeading()) {
            heading = new QTreeWidgetItem(m_list, {row.Description});
            // Leaving out ItemIsSelectable keeps headings out of selectedItems(), so accept()
            // never meets an item without an ID.
            heading->setFlags(Qt::ItemIsEnabled);
            heading->setFirstColumnSpanned(true);
            QFont bold = heading->font(0);
            bold.setBold(true);
            heading->setFont(0, bold);
            continue;
        }
        const QStringList texts{row.Description, row.Comment};
        auto *item =
            heading ? new QTreeWidgetItem(heading, texts) : new QTreeWidgetItem(m_list, texts);
        item->setData(0, Qt::UserRole, row.ID);
    }
    m_list->expandAll();
    // The description column is at least 1000 twips wide, as the comments line up.
    m_list->resizeColumnToContents(0);
    // Template rows are indented under their heading, so the indentation is added to the minimum
    // width. The further 360 twips keep a gap before the comments.
    m_list->setColumnWidth(
        0, std::max(m_list->columnWidth(0), m_list->indentation() + TwipsToPixels(1000)) +
               TwipsToPixels(360));
    // Long comments scroll sideways rather than being cut short.
    m_list->header()->setStretchLastSection(false);
    m_list->resizeColumnToContents(1);
    // Starts with nothing picked, so that OK without a choice gives 0.
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
}

void PreconfiguredPicker::accept()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    m_cancelled = false;
    m_selected = selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toInt();
    QDialog::accept();
}

void PreconfiguredPicker::reject()
{
    m_cancelled = true;
    m_selected = 0;
    QDialog::reject();
}
