/*
 * Shows one document's pages in a single floating window and lets the user zoom, copy and print
 * the page shown. An opener gets the window from open() and draws into the document behind
 * vspCardPreview(), which belongs to the window and goes when it is closed. Zoom changes made in
 * this window pass through setZoom(), which updates the document, the percentage remembered for
 * the next opening and the caption together. Copy and Print act on the document's current page and
 * cope with a document that has none.
 */
#include "reports/ui/frmCardPreview.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Rounding.h"
#include "platform/PageReplay.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/ui/PrintPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// At 1440 twips to the inch this means 96 pixels to the inch. Page and window measures are in
// twips here, so 5385 twips make 359 pixels.
constexpr int TwipsPerPixel = 15;
constexpr int SmallestZoom = 10;
constexpr int LargestZoom = 200;

// The guarded pointer becomes null by itself when the window is destroyed, whether by closing or
// along with its owner, so open() never sees a dangling one.
QPointer<frmCardPreview> &theWindow()
{
    static QPointer<frmCardPreview> window;
    return window;
}

} // namespace

// Deleting the window of another owner also empties the guarded pointer, so the next test creates
// a fresh one. The same owner gets its existing window back with its document. The window is
// returned without being shown here.
frmCardPreview *frmCardPreview::open(QWidget *owner)
{
    QPointer<frmCardPreview> &window = theWindow();
    if (window && window->parentWidget() != owner)
        delete window;
    if (!window)
        window = new frmCardPreview(owner);
    return window;
}

int &frmCardPreview::CardPreviewZoom()
{
    static int zoom = 30;
    return zoom;
}

frmCardPreview::frmCardPreview(QWidget *owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_document(new PrintDocument(this)), m_preview(new PrintPreview(this)),
      m_zoomCaption(new QLabel(this))
{
    setObjectName(QStringLiteral("frmCardPreview"));
    setWindowTitle(QStringLiteral("Report Preview"));
    // Closing destroys the window and its document, so an opener must call open() again instead of
    // keeping a reference.
    setAttribute(Qt::WA_DeleteOnClose);
    m_preview->setObjectName(QStringLiteral("vspCardPreview"));
    m_preview->setDocument(m_document);
    m_zoomCaption->setObjectName(QStringLiteral("lblPreviewZoom"));
    m_zoomCaption->setAlignment(Qt::AlignCenter);
    m_zoomCaption->setMinimumWidth(40);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *zoomOut = button("cmdPreviewZoomOut", QStringLiteral("-"));
    QPushButton *zoomIn = button("cmdPreviewZoomIn", QStringLiteral("+"));
    for (QPushButton *b : {zoomOut, zoomIn})
        b->setFixedWidth(b->sizeHint().height());
    QPushButton *copy = button("cmdCopyPreview", QStringLiteral("Copy"));
    QPushButton *print = button("cmdPrintPreview", QStringLiteral("Print"));
    QPushButton *close = button("cmdClose", QStringLiteral("Close"));
    auto *controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("fraWorkoutControls"));
    auto *bar = new QHBoxLayout(controls);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), controls));
    bar->addWidget(zoomOut);
    bar->addWidget(m_zoomCaption);
    bar->addWidget(zoomIn);
    bar->addStretch();
    bar->addWidget(copy);
    bar->addWidget(print);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_preview, 1);
    layout->addWidget(controls);
    setMinimumSize(2040 / TwipsPerPixel, 2640 / TwipsPerPixel);
    resize(5385 / TwipsPerPixel, 5910 / TwipsPerPixel);
    connect(zoomOut, &QPushButton::clicked, this, [this] { stepZoom(-10); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { stepZoom(10); });
    connect(copy, &QPushButton::clicked, this, &frmCardPreview::copyPage);
    connect(print, &QPushButton::clicked, this, &frmCardPreview::printPage);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The opener can change the document directly, so the caption follows the document's own
    // signal as well as setZoom().
    connect(m_document, &PrintDocument::changed, this, &frmCardPreview::showZoom);
    m_document->setZoom(CardPreviewZoom());
    showZoom();
}

int frmCardPreview::zoom() const
{
    return m_document->zoom();
}

// The remembered zoom is read back from the document, so it is the value the document took and not
// just the one asked for.
void frmCardPreview::setZoom(int percent)
{
    m_document->setZoom(percent);
    CardPreviewZoom() = m_document->zoom();
    showZoom();
}

// A step that would leave the range is dropped, not cut to the limit: from 200 a further 10 gives
// 210 and nothing changes.
void frmCardPreview::stepZoom(int step)
{
    const int next = CardPreviewZoom() + step;
    if (next < SmallestZoom || next > LargestZoom)
        return;
    setZoom(next);
}

// The largest zoom in tens that fits the page into the window (at least 10).
void frmCardPreview::fitZoom()
{
    // Before anything is drawn the paper size stands in for the page. shownPage() counts from 1
    // and the list from 0.
    const QSize page = m_document->pageCount() > 0
                           ? m_document->pages().at(m_document->shownPage() - 1).size()
                           : QSize(m_document->paperWidth(), m_document->paperHeight());
    // Both measures are divisors below.
    if (page.width() <= 0 || page.height() <= 0)
        return;
    // For a frame of 359 by 394 pixels and a page of 12240 by 15840 twips, the width allows 44 %
    // and the height 37 %. The smaller one decides, so that the page fits both ways, before it is
    // brought to tens and kept within the limits.
    const QRect outer = frameGeometry();
    const double across = std::round(outer.width() * TwipsPerPixel * 100.0 / page.width());
    const double down = std::round(outer.height() * TwipsPerPixel * 100.0 / page.height());
    const int fit = int(RoundSingleToIncrement(float(std::min(across, down)), -10));
    setZoom(std::clamp(fit, SmallestZoom, LargestZoom));
}

// Fitting goes through setZoom(), so a resize also replaces the zoom the user had stepped to and
// the remembered one.
void frmCardPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitZoom();
}

void frmCardPreview::showZoom()
{
    m_zoomCaption->setText(QString::number(zoom()) + QStringLiteral("%"));
}

QImage frmCardPreview::pagePicture() const
{
    if (m_document->pageCount() == 0)
        return {};
    const PrintPage &page = m_document->pages().at(m_document->shownPage() - 1);
    // At 30 % the scale is 0.02, so a page 12240 twips wide gives a picture 245 pixels wide. The
    // painter gets the same scale, which lets the page be replayed in its own twips.
    const double scale = zoom() / 100.0 / TwipsPerPixel; // pixels per twip
    QImage picture(QSize(qRound(page.size().width() * scale), qRound(page.size().height() * scale)),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    PageReplay::paint(painter, page);
    return picture;
}

// The clipboard is emptied first, so copying without a page leaves it empty instead of keeping
// older contents.
void frmCardPreview::copyPage() const
{
    QApplication::clipboard()->clear();
    const QImage picture = pagePicture();
    if (!picture.isNull())
        QApplication::clipboard()->setImage(picture);
}

// The page shown goes to the default printer at its own paper size, without a printer dialog.
void frmCardPreview::printPage()
{
    if (m_document->pageCount() == 0)
        return;
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        Global().prompter().information(windowTitle(), QStringLiteral("No printer is available."));
        return;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    // An empty message means there is nothing to report; any other text is shown to the user.
    const QString message =
        PrintDocumentOutput::printPages(*m_document, printer, {m_document->shownPage()});
    if (!message.isEmpty())
        Global().prompter().information(windowTitle(), message);
}
