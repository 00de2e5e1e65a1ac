/*
 * Computes grid positions from a thumbnail's number, using the row length and row count fixed at
 * construction.
 */
#include "views/ThumbnailLayout.h"

#include <algorithm>

ThumbnailLayout::ThumbnailLayout(int viewportWidth, int thumbnailWidth, int thumbnailHeight,
                                 int captionGap, int count, Rows rows)
    : m_width(thumbnailWidth), m_height(thumbnailHeight), m_gap(captionGap)
{
    // A viewport narrower than one thumbnail still holds one per row.
    m_perRow = thumbnailWidth > 0 ? std::max(1, viewportWidth / thumbnailWidth) : 1;
    const int n = std::max(0, count);
    // With three per row, six thumbnails give 3 rows here but 2 in the other mode; seven give 3 in
    // both.
    if (rows == Rows::WholeRowsPlusOne)
        m_rows = n / m_perRow + 1;
    else
        m_rows = n == 0 ? 0 : (n - 1) / m_perRow + 1;
}

int ThumbnailLayout::scrollableHeight() const
{
    return (m_height + m_gap) * m_rows;
}

int ThumbnailLayout::column(int k) const
{
    return (k - 1) % m_perRow + 1;
}

int ThumbnailLayout::row(int k) const
{
    return (k - 1) / m_perRow + 1;
}

QPoint ThumbnailLayout::thumbnailAt(int k) const
{
    const int r = row(k);
    // Row 2 lies below one thumbnail height and two caption gaps, its own caption band included.
    return QPoint(m_width * (column(k) - 1), (r - 1) * m_height + r * m_gap);
}

QPoint ThumbnailLayout::captionAt(int k) const
{
    return thumbnailAt(k) - QPoint(0, m_gap);
}
