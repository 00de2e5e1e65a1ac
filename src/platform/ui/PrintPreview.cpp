/*
 * Draws one page of a PrintDocument to scale, centred sideways when there is room and scrolled
 * otherwise. Zoom, shown page and page count live in the document, so the setters here only pass
 * the request on. When the document emits changed, documentChanged() refits the scroll bars and
 * repaints. Painting and scroll ranges both rest on pageSizeInPixels(), so they agree on how large
 * the page is.
 */
#include "platform/ui/PrintPreview.h"

#include "platform/PageReplay.h"
#include "platform/PrintDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Space around the page, pixels.
constexpr int Border = 4;
// Twips per screen pixel at 100 %.
constexpr double TwipsPerPixel = 15.0;

} // namespace

PrintPreview::PrintPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A plain line draws in the window-text colour, which is the border colour.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PrintPreview::setDocument(PrintDocument *document)
{
    // Drops the old document's connections to this preview, which would otherwise go on repainting
    // it. m_document is a QPointer and turns null when the document is deleted elsewhere; the
    // getters then fall back to zoom 100 and page 0.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document)
        connect(m_document, &PrintDocument::changed, this, &PrintPreview::documentChanged);
    documentChanged();
}

int PrintPreview::zoom() const
{
    return m_document ? m_document->zoom() : 100;
}

void PrintPreview::setZoom(int percent)
{
    if (m_document)
        m_document->setZoom(percent);
}

int PrintPreview::shownPage() const
{
    return m_document ? m_document->shownPage() : 0;
}

void PrintPreview::setShownPage(int page)
{
    if (m_document)
        m_document->setShownPage(page);
}

int PrintPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QColor PrintPreview::borderColour() const
{
    return palette().color(QPalette::WindowText);
}

void PrintPreview::setBorderColour(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void PrintPreview::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first because it may mark the event as ignored; the accept() below
    // then has the last word.
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The click is the preview's own; its container does not see it.
    event->accept();
    Q_EMIT clicked(m_index);
}

void PrintPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    Q_EMIT doubleClicked(m_index);
}

double PrintPreview::scale() const
{
    // At zoom 50 a twip is 1/30 pixel, so a page 12240 twips wide measures 408 pixels.
    return zoom() / 100.0 / TwipsPerPixel;
}

QSize PrintPreview::pageSizeInPixels() const
{
    // The invalid size stands for "nothing to show", and paintEvent stops on it. Shown pages count
    // from 1, the page list from 0.
    if (!m_document || shownPage() < 1)
        return QSize();
    const QSize twips = m_document->pages().at(shownPage() - 1).size();
    return QSize(qRound(twips.width() * scale()), qRound(twips.height() * scale()));
}

QPoint PrintPreview::pageOrigin() const
{
    const QSize page = pageSizeInPixels();
    // A page 400 wide in a view of 500 leaves 92 spare pixels and starts at 4 + 46 = 50. Without
    // spare room its left edge follows the scroll bar. Vertically the page is not centred.
    const int spareWidth = viewport()->width() - page.width() - 2 * Border;
    const int x =
        spareWidth > 0 ? Border + spareWidth / 2 : Border - horizontalScrollBar()->value();
    return QPoint(x, Border - verticalScrollBar()->value());
}

void PrintPreview::documentChanged()
{
    updateScrollBars();
    viewport()->update();
}

void PrintPreview::updateScrollBars()
{
    const QSize page = pageSizeInPixels();
    const QSize view = viewport()->size();
    // The range is what sticks out of the view, borders included: a page 800 wide in a view of 500
    // scrolls from 0 to 308.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Border - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * Border - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintPreview::keyPressEvent(QKeyEvent *event)
{
    // Only with Ctrl do these keys turn the page; without it the base class gets them and scrolls.
    // The page number is not checked here but left to the document.
    if (event->key() == Qt::Key_PageDown && event->modifiers() & Qt::ControlModifier)
        setShownPage(shownPage() + 1);
    else if (event->key() == Qt::Key_PageUp && event->modifiers() & Qt::ControlModifier)
        setShownPage(shownPage() - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PrintPreview::paintEvent(QPaintEvent *)
{
    const QSize size = pageSizeInPixels();
    if (size.isEmpty())
        return;
    QPainter painter(viewport());
    const QRect page(pageOrigin(), size);
    painter.fillRect(page.translated(2, 2), palette().color(QPalette::Shadow));
    painter.fillRect(page, Qt::white);
    // The clip is set while coordinates are still pixels. Translating before scaling keeps the
    // origin in pixels too; from then on the replay draws in twips.
    painter.setClipRect(page);
    painter.translate(page.topLeft());
    painter.scale(scale(), scale());
    PageReplay::paint(painter, m_document->pages().at(shownPage() - 1));
}
