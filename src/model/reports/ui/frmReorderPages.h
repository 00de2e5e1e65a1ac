#pragma once

#include "model/reports/SectionOrder.h"

#include <QDialog>
#include <QString>

class QListWidget;

// Puts the sections of a report template in a new order ("Reorder
// Sections"). The caller fills, for each of its 20 places (index 0 is place
// 1), the section's name and whether the place is in use, shows the dialog
// modally, then reads CancelClicked, FromPages and ToPages and applies them
// with SectionOrder::apply. The list shows the places in use and carries each
// section's place number, never its stored page number: after OK, FromPages
// holds by list position the place of the section the user put there and
// ToPages the place of the section that stood there; positions after the last
// entry hold 0 in both. Cancel, Esc and the close box set CancelClicked.
class frmReorderPages : public QDialog
{
    Q_OBJECT

public:
    explicit frmReorderPages(QWidget *parent = nullptr);

    std::array<QString, SectionOrder::Places> PageDescription;
    std::array<bool, SectionOrder::Places> PageInUse{};
    SectionOrder::PlaceNumbers FromPages{};
    SectionOrder::PlaceNumbers ToPages{};
    bool CancelClicked = false;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillList();
    void move(int step);
    void ok();

    QListWidget *m_lstPages;
};
