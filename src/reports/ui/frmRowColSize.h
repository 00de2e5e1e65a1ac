#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for one whole number: the width of grid columns or the height of grid
// rows, in pixels. The caller sets the caption ("Column Width" or "Row
// Height"), the starting text (empty when the selected sizes differ) and the
// position, shows the dialog modally, then reads Cancelled and HeightWidth.
// OK with an empty box, Cancel, Esc and the close box all cancel.
class frmRowColSize : public QDialog
{
    Q_OBJECT

public:
    explicit frmRowColSize(QWidget *parent = nullptr);

    void setStartingText(const QString &text);

    qint16 HeightWidth = 0;
    bool Cancelled = true;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();

    QLabel *m_lblHeightWidth;
    QLineEdit *m_txtHeightWidth;
};
