#pragma once

#include "platform/PrintDocument.h"

#include <QAbstractScrollArea>
#include <QPointer>

// Shows the page on view of a print document at the document's zoom (10 to
// 200 %, where 100 % is the paper's own size on screen), scrolling where the
// page is larger than the view. Small enough for thumbnails.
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
    int shownPage() const;
    void setShownPage(int page);
    // The shown page's size on screen at the current zoom, pixels.
    QSize pageSizeInPixels() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void documentChanged();
    void updateScrollBars();
    QPoint pageOrigin() const;
    double scale() const; // pixels per twip

    QPointer<PrintDocument> m_document;
};
