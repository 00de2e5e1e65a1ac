#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QRadioButton;
class SportClass;

// "Sort Athletes By": up to five sort keys of a report template, each a field
// (an athlete field, a log template or a ranking template of the sport) and a
// direction. The caller sets SortBy, shows the dialog modally, and reads SortBy
// back unless Cancelled. A row left at "none selected" gives an empty key; rows
// are independent. A stored key whose field the lists no longer offer shows
// "none selected", so that OK drops it.
class frmSortCardsBy : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Keys = 5;

    explicit frmSortCardsBy(const SportClass &sport, QWidget *parent = nullptr);

    std::array<QString, Keys> SortBy;
    bool Cancelled = true;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();

    std::array<QComboBox *, Keys> m_cboSortBy{};
    std::array<QRadioButton *, Keys> m_optAscending{};
    std::array<QRadioButton *, Keys> m_optDescending{};
};
