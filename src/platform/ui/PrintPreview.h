#pragma once

#include "platform/PrintDocument.h"

#include <QAbstractScrollArea>
#include <QPointer>

// Shows the page on view of a print document at the document's zoom (10 to
// 200 %, where 100 % is the paper's own size on screen), scrolling where the
// page is larger than the view. Small enough for thumbnails: as one of a row
// of thumbnails it carries its element number, a tag and a border colour, and
// its mouse signals tell the element number. A disabled preview ignores the
// mouse.
class PrintPreview final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PrintPreview(QWidget *parent = nullptr);

    // Follows the document's pages, zoom and shown page; does not own it.
    void setDocument(PrintDocument *document);
    PrintDocument *document() const { return m_document; }

    int zoom() const;
    void setZoom(int percent);
    // The page shown, 1-based (0 without pages). Asking for a page beyond the
    // last shows the last, and one before the first shows the first.
    int shownPage() const;
    void setShownPage(int page);
    int pageCount() const;
    // The shown page's size on screen at the current zoom, pixels.
    QSize pageSizeInPixels() const;

    // The element number within a row of thumbnails (0: not one of them).
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // A text the owner keeps with the preview (a report template's ID).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // The colour of the line around the preview.
    QColor borderColour() const;
    void setBorderColour(const QColor &colour);

Q_SIGNALS:
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void documentChanged();
    void updateScrollBars();
    QPoint pageOrigin() const;
    double scale() const; // pixels per twip

    QPointer<PrintDocument> m_document;
    int m_index = 0;
    QString m_tag;
};
