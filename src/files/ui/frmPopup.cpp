/*
 * Shows a series of hint pages one at a time in a window that is sized anew around each text or
 * picture. The constructor makes the widgets once; ShowPopupRecord fills them from the page at
 * m_current and has layOutAround place the buttons, and step moves the index and shows again.
 * Leaving goes through finish, which stores the wish not to see the hint and sets the flag that
 * closeEvent waits for. Places and sizes are kept in twips and turned into pixels only when
 * applied.
 */
#include "files/ui/frmPopup.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int TitleHeight = 285;
constexpr int TextWidth = 6165;
constexpr int TextHeight = 1185;
constexpr int ButtonWidth = 1065;
constexpr int ButtonHeight = 345;

// Drops the fraction: 1185 twips give 79 pixels, and 100 give 6, not 7.
int px(double twips)
{
    return int(twips / TwipsPerPixel);
}

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

QPushButton *newButton(const char *name, const QString &caption, int left, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    place(button, left, 2160, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

// hints may be null, in which case finish() stores nothing.
frmPopup::frmPopup(QList<HintPage> pages, Database *hints, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), m_pages(std::move(pages)),
      m_hints(hints)
{
    setObjectName(QStringLiteral("frmPopup"));
    setFixedSize(px(6285), px(2610));
    // The laid-out places assume the narrow 8-point dialog font.
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);

    m_lblPopupTitle = new QLabel(this);
    m_lblPopupTitle->setObjectName(QStringLiteral("lblPopupTitle"));
    place(m_lblPopupTitle, 0, 0, 6285, TitleHeight);
    m_lblPopupTitle->setAlignment(Qt::AlignCenter);
    m_lblPopupTitle->setFrameShape(QFrame::Box);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    m_lblPopupTitle->setFont(titleFont);
    m_lblPopupTitle->setAutoFillBackground(true);
    QPalette titleColours = m_lblPopupTitle->palette();
    // The colours are read from the active group but set for all groups, so the title keeps its
    // look when the window is not the active one.
    titleColours.setColor(QPalette::Window,
                          titleColours.color(QPalette::Active, QPalette::Highlight));
    titleColours.setColor(QPalette::WindowText,
                          titleColours.color(QPalette::Active, QPalette::HighlightedText));
    m_lblPopupTitle->setPalette(titleColours);

    m_lblPopupText = new QLabel(this);
    m_lblPopupText->setObjectName(QStringLiteral("lblPopupText"));
    m_lblPopupText->setWordWrap(true);
    m_lblPopupText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(m_lblPopupText, 60, 480, TextWidth, TextHeight);
    m_pctPopupImage = new QLabel(this);
    m_pctPopupImage->setObjectName(QStringLiteral("pctPopupImage"));
    m_pctPopupImage->move(px(2670), px(990));

    m_chkShowNoMore = new QCheckBox(QStringLiteral("Don't show this hint anymore"), this);
    m_chkShowNoMore->setObjectName(QStringLiteral("chkShowNoMore"));
    m_chkShowNoMore->move(px(30), px(2190));
    m_chkShowNoMore->adjustSize();
    m_cmdPrevious = newButton("cmdPrevious", QStringLiteral("<  Previous"), 2850, this);
    m_cmdNext = newButton("cmdNext", QStringLiteral("Next  >"), 4020, this);
    m_cmdOK = newButton("cmdOK", QStringLiteral("Done"), 5160, this);
    m_cmdOK->setDefault(true);
    connect(m_cmdPrevious, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { step(1); });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmPopup::finish);

    // ShowPopupRecord reads the page at m_current, so it must not run on an empty list.
    if (m_pages.isEmpty())
        return;
    // The first page speaks for the whole series: its flag decides whether the box is offered, and
    // finish() stores the choice under its name.
    m_chkShowNoMore->setVisible(m_pages.constFirst().CanBeDisabled);
    ShowPopupRecord();
    ReturnPressesOnlyTheDefault(*this);
}

void frmPopup::ShowPopupRecord()
{
    const HintPage &page = m_pages.at(m_current);
    m_lblPopupTitle->setVisible(!page.Title.trimmed().isEmpty());
    m_lblPopupTitle->setText(page.Title);
    // Both are hidden first, so that going from a text page to a picture page does not leave the
    // old content showing.
    m_lblPopupText->hide();
    m_pctPopupImage->hide();

    if (page.PageType == HintPage::TextPage) {
        QFont font(page.FontName);
        // A size of zero or less would be refused by QFont, so the font's default size stands.
        if (page.FontSize > 0)
            font.setPointSizeF(page.FontSize);
        m_lblPopupText->setFont(font);
        m_lblPopupText->setText(page.Text);
        m_lblPopupText->move(px(60), px(TitleHeight + 60));
        m_lblPopupText->show();
        layOutAround(TextWidth, TextHeight);
    } else if (page.PageType == HintPage::PicturePage && !page.Picture.isEmpty()) {
        QPixmap picture;
        if (!picture.loadFromData(page.Picture)) {
            Global().prompter().information(QCoreApplication::applicationName(),
                                            QStringLiteral("Cannot load popup '") + page.Name +
                                                QLatin1Char('\''));
            return;
        }
        m_pctPopupImage->setPixmap(picture);
        m_pctPopupImage->resize(picture.size());
        m_pctPopupImage->move(px(60), px(TitleHeight + 60));
        m_pctPopupImage->show();
        // The picture is measured in pixels, so it is turned into twips for layOutAround: 200
        // pixels become 3000.
        layOutAround(picture.width() * TwipsPerPixel, picture.height() * TwipsPerPixel);
    }

    // Comes after the layout because centring uses the new size. A text page is 423 pixels wide,
    // so on a screen 1920 wide starting at 0 its left edge is at (1920 - 423) / 2 = 748.
    if (page.Center) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
    } else {
        move(px(page.Left), px(page.Top));
    }
    // The ends are told by Sequence and not by index, so no other page may share the number of the
    // first or the last one.
    m_cmdPrevious->setEnabled(page.Sequence != m_pages.constFirst().Sequence);
    m_cmdNext->setEnabled(page.Sequence != m_pages.constLast().Sequence);
}

// Works in twips from the content's size. A text page of 6165 by 1185 gives a window of 6345 by
// 2150, or 423 by 143 pixels. The buttons are placed back from the lower right corner: "Done" at
// 5100, "Next" at 3930 and "Previous" at 2760, all 1625 down.
void frmPopup::layOutAround(int contentWidth, int contentHeight)
{
    const int width = contentWidth + 180;
    const int height = TitleHeight + 60 + contentHeight + 30 + 590;
    setFixedSize(px(width), px(height));
    m_lblPopupTitle->resize(px(width - 90), px(TitleHeight));
    const int top = height - ButtonHeight - 180;
    const int left = width - ButtonWidth - 180;
    place(m_cmdOK, left, top, ButtonWidth, ButtonHeight);
    place(m_cmdPrevious, left - 2340, top, ButtonWidth, ButtonHeight);
    place(m_cmdNext, left - 1170, top, ButtonWidth, ButtonHeight);
    m_chkShowNoMore->move(px(90), px(top + 30));
}

void frmPopup::step(int delta)
{
    const int next = m_current + delta;
    // A step past either end is ignored, which keeps m_current a valid index.
    if (next < 0 || next >= m_pages.size())
        return;
    m_current = next;
    ShowPopupRecord();
}

void frmPopup::finish()
{
    // The list is tested first, since constFirst() needs at least one page.
    if (!m_pages.isEmpty() && m_pages.constFirst().CanBeDisabled && m_chkShowNoMore->isChecked() &&
        m_hints)
        HintPage::markShowNoMore(*m_hints, m_pages.constFirst().Name);
    // Set before accept(), so that a close event coming with it is let through.
    m_finished = true;
    accept();
}

void frmPopup::keyPressEvent(QKeyEvent *event)
{
    // Only "Done" closes the hint.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Refuses a close from outside, such as Alt+F4, until finish() has run.
void frmPopup::closeEvent(QCloseEvent *event)
{
    if (m_finished)
        event->accept();
    else
        event->ignore();
}
