#pragma once

#include <QDialog>

#include <array>

class BordersPreview;
class QButtonGroup;

// "Borders": the line styles (0 none, 1 thin, 2 thick, 3 dashed) of the eight
// edges of a block of grid cells. The caller sets MultiRows, MultiColumns and
// the edges, shows the dialog modally, and reads the edges back unless
// Cancelled. An edge button clears a set edge and otherwise gives it the
// chosen line style; the presets set all edges, the outline or the inside
// lines. Cancel, Esc and the close box cancel.
class frmBorders : public QDialog
{
    Q_OBJECT

public:
    explicit frmBorders(QWidget *parent = nullptr);

    bool MultiRows = false;
    bool MultiColumns = false;
    int TopBorder = 0;
    int BottomBorder = 0;
    int LeftBorder = 0;
    int RightBorder = 0;
    int VerticalBorder = 0;
    int HorizontalBorder = 0;
    int DiagUpBorder = 0;
    int DiagDownBorder = 0;
    bool Cancelled = true;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The edge variables in the preview's edge order.
    std::array<int *, 8> edges();
    int chosenStyle() const;
    void toggleEdge(int edge);
    void preset(const QList<int> &edgesToSet, int style);
    void redraw();

    QButtonGroup *m_lineStyles;
    BordersPreview *m_preview;
};
