#include "reports/ui/frmCardPreview.h"

#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCardPreview::frmCardPreview(QWidget *owner)
    : QWidget(owner, Qt::Tool), m_document(new PrintDocument(this)),
      m_preview(new PrintPreview(this)), m_zoomCaption(new QLabel(this))
{
    setObjectName(QStringLiteral("frmCardPreview"));
    setWindowTitle(QStringLiteral("Report Preview"));
    m_preview->setObjectName(QStringLiteral("vspCardPreview"));
    m_preview->setDocument(m_document);
    auto *zoomOut = new QPushButton(QStringLiteral("-"), this);
    zoomOut->setObjectName(QStringLiteral("cmdZoomOut"));
    zoomOut->setToolTip(QStringLiteral("Zoom Out"));
    auto *zoomIn = new QPushButton(QStringLiteral("+"), this);
    zoomIn->setObjectName(QStringLiteral("cmdZoomIn"));
    zoomIn->setToolTip(QStringLiteral("Zoom In"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(zoomOut);
    bar->addWidget(m_zoomCaption);
    bar->addWidget(zoomIn);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    resize(420, 560);
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom() - 10); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom() + 10); });
    connect(m_document, &PrintDocument::changed, this, &frmCardPreview::showZoom);
    showZoom();
}

int frmCardPreview::zoom() const
{
    return m_document->zoom();
}

void frmCardPreview::setZoom(int percent)
{
    m_document->setZoom(percent);
    showZoom();
}

void frmCardPreview::showZoom()
{
    m_zoomCaption->setText(QString::number(zoom()) + QStringLiteral("%"));
}
