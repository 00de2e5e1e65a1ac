#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class SportClass;

// Up to five selection criteria of a report template: rows of field,
// comparison and value, joined by "And" or "Or". A row takes a criterion only
// once the connector before it holds "And" or "Or"; "All athletes" in the
// first row, or a blank connector, clears the rows after it. The caller sets
// Select, shows the dialog modally, and reads Select back unless Cancelled.
// A stored criterion whose field the lists no longer offer shows no field, so
// that OK drops it.
class frmSelectAthletes : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Rows = 5;

    explicit frmSelectAthletes(const SportClass &sport, QWidget *parent = nullptr);

    std::array<QString, Rows> Select;
    bool Cancelled = true;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void firstFieldClicked();
    void connectorClicked(int j);
    void enableRow(int k, bool enabled);
    void ok();

    std::array<QComboBox *, Rows> m_cboSelect{};
    std::array<QComboBox *, Rows> m_cboCompare{};
    std::array<QLineEdit *, Rows> m_txtParameter{};
    std::array<QComboBox *, Rows - 1> m_cboAndOr{};
};
