#pragma once

#include <QPoint>

// Where report thumbnails and their captions stand in a scrolling viewport:
// thumbnails side by side in rows, each row preceded by a band of the caption
// gap in which the captions stand. All sizes in twips; thumbnails number from 1.
class ThumbnailLayout
{
public:
    // How the number of rows is counted for the scrollable height.
    enum class Rows
    {
        // The rows the thumbnails fill.
        Filled,
        // One more than the whole rows (a sport's report templates folder):
        // a full last row is followed by an empty one.
        WholeRowsPlusOne
    };

    ThumbnailLayout(int viewportWidth, int thumbnailWidth, int thumbnailHeight, int captionGap,
                    int count, Rows rows = Rows::Filled);

    // Thumbnails per row: at least 1, also in a viewport narrower than one.
    int perRow() const { return m_perRow; }
    int rows() const { return m_rows; }
    // (thumbnail height + caption gap) x rows.
    int scrollableHeight() const;
    // 1-based column and row of thumbnail k.
    int column(int k) const;
    int row(int k) const;
    // Top left corner of thumbnail k and of its caption.
    QPoint thumbnailAt(int k) const;
    QPoint captionAt(int k) const;

private:
    int m_width;
    int m_height;
    int m_gap;
    int m_perRow;
    int m_rows;
};
