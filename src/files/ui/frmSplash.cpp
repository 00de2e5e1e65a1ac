/*
 * Builds a frameless product window in one of two modes and can show it while the program is still
 * busy starting. The constructor creates the widgets of both modes at fixed places given in twips,
 * paints the artwork once into a pixmap, and then lets the mode decide which widgets are visible.
 * showLoading shows the window without blocking and runs the pending events once, whereas the OK
 * button ends the dialog through accept.
 */
#include "files/ui/frmSplash.h"

#include "common/ui/ReturnKey.h"
#include "common/ui/Twips.h"
#include "files/MainWindowCaption.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The product artwork: name, what it does and a barbell.
QPixmap artwork(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(16, 52, 110));
    sky.setColorAt(1, QColor(40, 110, 180));
    // A new QPixmap starts with undefined pixels, so this fill has to cover the whole rectangle
    // before anything else is drawn.
    p.fillRect(pixmap.rect(), sky);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 18, size.width(), 50), Qt::AlignCenter, QStringLiteral("Vantrel"));
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    p.drawText(QRect(10, 70, size.width() - 20, 36), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Strength training and testing for school and college sports "
                              "programs"));

    // The pictogram: a loaded barbell.
    const int y = 150;
    const int cx = size.width() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 225));
    p.drawRoundedRect(QRect(cx - 110, y - 3, 220, 6), 3, 3);
    p.setBrush(QColor(250, 190, 40));
    // Mirrors the plates about the centre. With cx at 150, the inner plate starts at 73 on the
    // left and 213 on the right.
    for (int side : {-1, 1}) {
        p.drawRoundedRect(QRect(cx + side * 70 - 7, y - 28, 14, 56), 3, 3);
        p.drawRoundedRect(QRect(cx + side * 86 - 5, y - 20, 10, 40), 3, 3);
    }
    return pixmap;
}

// The parent owns the label, so callers may let go of the pointer.
QLabel *placedLabel(const QString &text, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

} // namespace

frmSplash::frmSplash(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(TwipsToPixels(4785), TwipsToPixels(5880));
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid #505050; }"));

    auto *image1 = placedLabel(QString(), twipsRect(60, 60, 4695, 3885), this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The size is read after placedLabel has set the geometry, so the artwork fills the label
    // exactly.
    image1->setPixmap(artwork(image1->size()));

    // Lies inside Image1's area (3030 to 3315 within 60 to 3945 twips). It must be created after
    // Image1, because later siblings are stacked on top.
    auto *label2 = placedLabel(versionText(), twipsRect(720, 3030, 3315, 285), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    label2->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    label2->setAutoFillBackground(true);
    label2->setStyleSheet(QStringLiteral("background: white; color: black;"));

    auto *image2 = placedLabel(QStringLiteral("Made by the Vantrel developers"),
                               twipsRect(60, 3990, 4695, 1185), this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setAlignment(Qt::AlignCenter);

    m_label1 = placedLabel(QStringLiteral("Loading data..."), twipsRect(90, 5220, 4665, 225), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setGeometry(twipsRect(60, 5490, 4695, 345));
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setValue(0);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Overlaps the label and the progress bar, which is why the two sets are never visible
    // together.
    m_cmdOK->setGeometry(twipsRect(3660, 5340, 1065, 375));
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    const bool loading = mode == Mode::Loading;
    m_label1->setVisible(loading);
    m_progressBar1->setVisible(loading);
    m_cmdOK->setVisible(!loading);
    m_cmdOK->setDefault(!loading);
    ReturnPressesOnlyTheDefault(*this);
}

void frmSplash::showLoading()
{
    show();
    // show() alone only queues the painting; without this the window could stay blank while the
    // caller works on.
    QApplication::processEvents();
}

QString frmSplash::versionText()
{
    return QStringLiteral("Version ") + ProgramVersion();
}
