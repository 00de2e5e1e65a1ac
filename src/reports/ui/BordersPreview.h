#pragma once

#include <QWidget>

#include <array>

// The picture of the borders dialog: a block of two rows of two cells with its
// outer frame, inside lines and diagonals drawn in their line styles (0 none,
// 1 thin, 2 thick, 3 dashed; other codes draw nothing), grey corner marks, the
// marks of inside lines where the selection has several rows or columns, and
// the word "Text" in each sample cell. Its coordinates are twips inside a box
// of 2295 x 1545 twips.
class BordersPreview final : public QWidget
{
    Q_OBJECT

public:
    // The edges in drawing order.
    enum Edge
    {
        Top,
        Bottom,
        Left,
        Right,
        Vertical,
        Horizontal,
        DiagonalUp,
        DiagonalDown,
        EdgeCount
    };

    explicit BordersPreview(QWidget *parent = nullptr);

    std::array<int, EdgeCount> edges{};
    bool multiRows = false;
    bool multiColumns = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};
