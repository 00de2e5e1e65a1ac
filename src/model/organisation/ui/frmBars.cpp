/*
 * Lists the bar configurations of the current program in a read-only grid and lets the user edit,
 * delete or add them. RefreshBarGrid() builds the whole grid anew from
 * BarConfiguration::OfProgram(), and a hidden last column holds the ID by which currentBarID() and
 * makeCurrent() tie a row to its stored bar. newBar() and editBar() leave the work to frmEditBar,
 * then rebuild and select the bar it reports. deleteBar() asks first and rebuilds after success. A
 * rebuild loses the selection.
 */
#include "model/organisation/ui/frmBars.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/ui/frmEditBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column 0 is the description, 1 the bar's weight, 2 to 11 the plates and 12 the hidden ID. This
// number, the span of 10 and the grid's width all depend on the number of plate slots.
constexpr int IDColumn = 12;

QTableWidgetItem *cell(const QString &text, bool heading)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // Headings are ordinary rows of the table, so they are made unselectable to keep them from
    // being picked like a bar.
    item->setFlags(heading ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (heading)
        item->setBackground(QPalette().button());
    return item;
}

} // namespace

frmBars::frmBars(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmBars"));
    setWindowTitle(QStringLiteral("Bar Configurations"));

    m_flxBars = new QTableWidget(this);
    m_flxBars->setObjectName(QStringLiteral("flxBars"));
    m_flxBars->setColumnCount(IDColumn + 1);
    m_flxBars->horizontalHeader()->hide();
    m_flxBars->verticalHeader()->hide();
    m_flxBars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_flxBars->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_flxBars->setSelectionMode(QAbstractItemView::SingleSelection);
    m_flxBars->setColumnWidth(0, TwipsToPixels(1200));
    for (int column = 1; column < IDColumn; ++column)
        m_flxBars->setColumnWidth(column, TwipsToPixels(450));
    m_flxBars->setColumnHidden(IDColumn, true);
    // The width is the sum of the visible columns: 1200 + 11 * 450 = 6150 twips.
    m_flxBars->setFixedSize(TwipsToPixels(1200 + 11 * 450) + 4, TwipsToPixels(3000));

    auto makeButton = [this](const QString &text, const char *name) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1StringView(name));
        return button;
    };
    QPushButton *cmdEdit = makeButton(QStringLiteral("Edit..."), "cmdEdit");
    QPushButton *cmdDelete = makeButton(QStringLiteral("Delete"), "cmdDelete");
    QPushButton *cmdNew = makeButton(QStringLiteral("New..."), "cmdNew");
    QPushButton *cmdDone = makeButton(QStringLiteral("Done"), "cmdDone");
    cmdDone->setDefault(true);

    auto *frame = new QGroupBox(QStringLiteral("Available Bars"), this);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(m_flxBars);
    frameLayout->addLayout(buttons);
    auto *doneRow = new QHBoxLayout;
    doneRow->addStretch();
    doneRow->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(doneRow);

    connect(cmdEdit, &QPushButton::clicked, this, &frmBars::editBar);
    connect(m_flxBars, &QTableWidget::cellDoubleClicked, this, &frmBars::editBar);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBars::deleteBar);
    connect(cmdNew, &QPushButton::clicked, this, &frmBars::newBar);
    connect(cmdDone, &QPushButton::clicked, this, &frmBars::accept);
    // Runs before the dialog is shown, so the message about an empty list comes up first.
    RefreshBarGrid();
    ReturnPressesOnlyTheDefault(*this);
}

void frmBars::RefreshBarGrid()
{
    // Painting is held back so that the half-built grid is not seen.
    m_flxBars->setUpdatesEnabled(false);
    m_flxBars->clearSpans();
    // Going down to no rows deletes the old cells, headings included, before the heading rows are
    // made again.
    m_flxBars->setRowCount(0);
    m_flxBars->setRowCount(HeadingRows);
    m_flxBars->setItem(0, 0, cell(QStringLiteral("Bar"), true));
    m_flxBars->setSpan(0, 0, 1, 2);
    m_flxBars->setItem(0, 2, cell(QStringLiteral("Plate Weights"), true));
    m_flxBars->setSpan(0, 2, 1, 10);
    m_flxBars->setItem(1, 0, cell(QStringLiteral("Description"), true));
    m_flxBars->setItem(1, 1, cell(QStringLiteral("Wt."), true));
    // Slots count from 1 here and from 0 in the loop below: heading 1 and Plates[0] both land in
    // column 2.
    for (int slot = 1; slot <= BarConfiguration::SlotCount; ++slot)
        m_flxBars->setItem(1, slot + 1, cell(QString::number(slot), true));

    // Without a current program the list is empty and the message at the end appears.
    const ProgramClass *program = Global().CurrentProgram;
    const auto bars = program ? BarConfiguration::OfProgram(program->ID)
                              : QList<std::pair<int, BarConfiguration>>{};
    for (const auto &[id, bar] : bars) {
        const int row = m_flxBars->rowCount();
        m_flxBars->insertRow(row);
        QTableWidgetItem *description = cell(bar.Description, false);
        description->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_flxBars->setItem(row, 0, description);
        m_flxBars->setItem(row, 1, cell(bar.BarWeight, false));
        for (int slot = 0; slot < BarConfiguration::SlotCount; ++slot)
            m_flxBars->setItem(row, slot + 2, cell(bar.Plates[std::size_t(slot)].Weight, false));
        m_flxBars->setItem(row, IDColumn, cell(QString::number(id), false));
    }
    // No bar is selected after a rebuild, so Edit and Delete do nothing until the user picks one
    // or makeCurrent() does.
    m_flxBars->setCurrentCell(-1, -1);
    m_flxBars->clearSelection();
    m_flxBars->setUpdatesEnabled(true);
    // Also reached when the last bar has just been deleted.
    if (bars.isEmpty())
        Global().prompter().information(
            QStringLiteral("Bar Loading"),
            QStringLiteral("No bars have been configured for this training program."));
}

int frmBars::currentBarID() const
{
    const int row = m_flxBars->currentRow();
    // Returns 0 for no bar: with no current cell the row is -1, which the first test catches along
    // with the headings. A row can also be current without being selected, hence the second test.
    if (row < HeadingRows || m_flxBars->selectedItems().isEmpty())
        return 0;
    return m_flxBars->item(row, IDColumn)->text().toInt();
}

// Selects the row with that ID; if there is none, the selection stays empty.
void frmBars::makeCurrent(int barID)
{
    for (int row = HeadingRows; row < m_flxBars->rowCount(); ++row)
        if (m_flxBars->item(row, IDColumn)->text().toInt() == barID)
            m_flxBars->selectRow(row);
}

void frmBars::newBar()
{
    frmEditBar editor(this);
    // Key 0 asks for a new bar. KeyID() is read again after exec() to find its row in the rebuilt
    // grid.
    editor.setKeyID(0);
    editor.exec();
    if (editor.Cancelled())
        return;
    RefreshBarGrid();
    makeCurrent(editor.KeyID());
}

void frmBars::editBar()
{
    const int id = currentBarID();
    // Also covers a double click that leaves no bar selected.
    if (id == 0)
        return;
    frmEditBar editor(this);
    editor.setKeyID(id);
    editor.exec();
    if (editor.Cancelled())
        return;
    RefreshBarGrid();
    makeCurrent(editor.KeyID());
}

void frmBars::deleteBar()
{
    const int id = currentBarID();
    if (id == 0)
        return;
    const QString description = m_flxBars->item(m_flxBars->currentRow(), 0)->text();
    if (Global().prompter().question(
            QStringLiteral("Delete Bar Configuration"),
            QStringLiteral("Delete bar configuration %1?").arg(description),
            Prompter::Buttons::YesNo, Prompter::Icon::Question, Prompter::Yes) != Prompter::Yes)
        return;
    bool deleted = false;
    try {
        // Delete() can fail in two ways, by returning false or by throwing NumberedError. Each has
        // its message, and neither rebuilds the grid, so the row stays selected.
        deleted = BarConfiguration::Delete(id);
    } catch (const NumberedError &error) {
        Global().prompter().error(QStringLiteral("Delete Bar Configuration"), error.description());
        return;
    }
    if (deleted)
        RefreshBarGrid();
    else
        Global().prompter().error(QStringLiteral("Delete Bar Configuration"),
                                  QStringLiteral("Could not delete the bar configuration."));
}
