/*
 * Lets the user shuffle the sections in use and reports the result as two parallel arrays of place
 * numbers. fillList builds the list and records the starting order in ToPages, move changes only
 * the list, and ok reads the final order into FromPages. Each item carries its place number as
 * user data, which is how a section is still recognised after it has moved.
 */
#include "model/reports/ui/frmReorderPages.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmReorderPages::frmReorderPages(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmReorderPages"));
    setWindowTitle(QStringLiteral("Reorder Sections"));

    m_lstPages = new QListWidget(this);
    m_lstPages->setObjectName(QStringLiteral("lstPages"));
    m_lstPages->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *label = new QLabel(QStringLiteral("Section Order"), this);
    label->setBuddy(m_lstPages);
    auto *moveUp = new QPushButton(QStringLiteral("Move Up"), this);
    moveUp->setObjectName(QStringLiteral("cmdMoveUp"));
    auto *moveDown = new QPushButton(QStringLiteral("Move Down"), this);
    moveDown->setObjectName(QStringLiteral("cmdMoveDown"));
    auto *reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("cmdReset"));
    const OkCancelButtons buttons(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_lstPages, 1, 0, 5, 1);
    layout->addWidget(moveUp, 2, 1);
    layout->addWidget(moveDown, 3, 1);
    layout->addWidget(reset, 4, 1);
    layout->setRowStretch(5, 1);
    layout->addLayout(buttons.row, 6, 0, 1, 2);
    setFixedSize(TwipsToPixels(5040), TwipsToPixels(3720));

    connect(moveUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(moveDown, &QPushButton::clicked, this, [this] { move(1); });
    connect(reset, &QPushButton::clicked, this, &frmReorderPages::fillList);
    connect(buttons.ok, &QPushButton::clicked, this, &frmReorderPages::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmReorderPages::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmReorderPages::showEvent(QShowEvent *event)
{
    fillList();
    QDialog::showEvent(event);
}

// Serves both the first fill and Reset, since PageInUse and PageDescription are not changed here.
// With places 1, 3 and 4 in use ToPages becomes 1, 3, 4, 0 and so on; if the user then moves the
// last section to the top, ok sets FromPages to 4, 1, 3, 0 and so on.
void frmReorderPages::fillList()
{
    m_lstPages->clear();
    FromPages.fill(0);
    ToPages.fill(0);
    for (int place = 0; place < SectionOrder::Places; ++place) {
        if (!PageInUse[std::size_t(place)])
            continue;
        auto *item = new QListWidgetItem(PageDescription[std::size_t(place)], m_lstPages);
        item->setData(Qt::UserRole, place + 1);
        ToPages[std::size_t(m_lstPages->count() - 1)] = qint16(place + 1);
    }
    m_lstPages->setCurrentRow(0);
}

void frmReorderPages::move(int step)
{
    const int row = m_lstPages->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_lstPages->count())
        return;
    // The item is taken out before it is inserted, so target counts in the shortened list: in A,
    // B, C moving A down leaves B, C and inserts at 1, giving B, A, C.
    m_lstPages->insertItem(target, m_lstPages->takeItem(row));
    m_lstPages->setCurrentRow(target);
}

void frmReorderPages::ok()
{
    CancelClicked = false;
    for (int row = 0; row < m_lstPages->count(); ++row)
        FromPages[std::size_t(row)] = qint16(m_lstPages->item(row)->data(Qt::UserRole).toInt());
    accept();
}

void frmReorderPages::reject()
{
    CancelClicked = true;
    QDialog::reject();
}
