#pragma once

#include "model/organisation/BarConfiguration.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
struct BarConfiguration;

// The editor of one bar configuration of the current training program: a new
// one when KeyID is 0, else the bar of that BarID. After OK, KeyID holds the
// new bar's ID (new), stays (edit), or is -1 when the bar's row had gone.
class frmEditBar : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditBar(QWidget *parent = nullptr);

    void setKeyID(int id) { m_keyID = id; }
    int KeyID() const { return m_keyID; }
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    BarConfiguration entries() const;
    void display(const BarConfiguration &bar);
    void ok();

    int m_keyID = 0;
    BarConfiguration m_loaded; // the bar as it was read, what an edit is compared with
    bool m_cancelled = true;
    QLineEdit *m_txtBarDescription;
    QLineEdit *m_txtBarWeight;
    std::array<QCheckBox *, 10> m_chkInUse{};
    std::array<QLineEdit *, 10> m_txtPlateWeight{};
};
