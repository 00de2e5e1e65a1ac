/*
 * Shows report previews in rows inside a scroll area, one caption above each preview. The two
 * lists run in parallel: index k in both is the same element, and element 0 is created once by the
 * constructor and never removed. build() clears the old elements, computes a new layout for the
 * present viewport width, then creates and places elements 1 to n; the caller draws into
 * documents() afterwards. Clicks on a preview or its caption both end in select() followed by
 * thumbnailClicked. enlarge() and restore() switch between one preview filling the viewport and
 * the rows, with m_enlarged holding which of the two applies.
 */
#include "reports/ui/ReportThumbnails.h"

#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// At 1440 twips to the inch this gives 96 pixels per inch, so a width of 2445 twips becomes 163
// pixels.
constexpr int TwipsPerPixel = 15;

// Position and size are divided separately, each rounding toward zero. A Workouts thumbnail of
// 2445 by 3015 twips comes out as 163 by 201 pixels.
QRect pixels(const QPoint &twips, const QSize &size)
{
    return QRect(twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, size.width() / TwipsPerPixel,
                 size.height() / TwipsPerPixel);
}

// A name wider than its caption ends in an ellipsis instead of being cut at
// both ends; the whole name shows as the caption's tip.
void showCaption(QLabel &caption, const QString &name)
{
    // The width of one space is held back on top of the margins, so the text never touches the
    // frame. The caption must already have its final width and font here, since both decide where
    // the name is cut.
    const int room = caption.contentsRect().width() - 2 * caption.margin() -
                     caption.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const QString shown = caption.fontMetrics().elidedText(name, Qt::ElideRight, room);
    caption.setText(shown);
    // The tip is set only when the name was shortened; an empty tip shows nothing.
    caption.setToolTip(shown == name ? QString() : name);
}

} // namespace

const ReportThumbnails::Family ReportThumbnails::Workouts = {
    "vsvWorkouts",
    "vspWorkouts",
    "lblWorkouts",
    "Workout Name",
    QSize(2445, 3015),
    240,
    ThumbnailLayout::Rows::WholeRowsPlusOne};
const ReportThumbnails::Family ReportThumbnails::Cards = {"vsvCards",
                                                          "vspCards",
                                                          "lblCards",
                                                          "Card Name",
                                                          QSize(2445, 2805),
                                                          240,
                                                          ThumbnailLayout::Rows::Filled};
const ReportThumbnails::Family ReportThumbnails::AthleteCards = {"vsvAthleteCards",
                                                                 "vspAthleteCards",
                                                                 "lblAthleteCards",
                                                                 "Report Name",
                                                                 QSize(2445, 2805),
                                                                 240,
                                                                 ThumbnailLayout::Rows::Filled};

// The layout starts with no width and no entries, since the real viewport width is known only when
// build() runs. The last constructor steps create the design element and hide it, which leaves
// count() at 0.
ReportThumbnails::ReportThumbnails(const Family &family, QWidget *parent)
    : QScrollArea(parent), m_family(family), m_contents(new QWidget(this)),
      m_layout(0, family.thumbnailSize.width(), family.thumbnailSize.height(), family.captionGap, 0,
               family.rows)
{
    setObjectName(QLatin1String(family.viewport));
    setWidgetResizable(false);
    // The rows are laid out for the viewport's width, which a scroll bar
    // appearing later would narrow.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always on, so the viewport width that build() measures already excludes the bar, however
    // many rows follow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_contents->resize(0, 0);
    setWidget(m_contents);
    addElement(0);
    m_thumbnails.first()->hide();
    m_captions.first()->hide();
}

// Must be called with k equal to the present length of both lists, because the new pair is
// appended and then addressed by k. The geometry set here is only the design position; place()
// moves elements 1 to n to their rows.
void ReportThumbnails::addElement(int k)
{
    auto *thumbnail = new PrintPreview(m_contents);
    thumbnail->setObjectName(QLatin1String(m_family.thumbnails));
    thumbnail->setIndex(k);
    thumbnail->setFocusPolicy(Qt::NoFocus);
    thumbnail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumbnail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumbnail->setBorderColour(unselectedBorder());
    auto *caption = new QLabel(QLatin1String(m_family.designCaption), m_contents);
    caption->setObjectName(QLatin1String(m_family.captions));
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAutoFillBackground(true);
    // A plain label has no click signal, so its mouse presses are caught in eventFilter().
    caption->installEventFilter(this);
    const QSize size = m_family.thumbnailSize;
    thumbnail->setGeometry(pixels(QPoint(0, m_family.captionGap), size));
    caption->setGeometry(pixels(QPoint(0, 0), QSize(size.width(), 255)));
    // Selecting comes before the signal, so a receiver that asks for selectedNumber() or
    // selectedWorkoutID() gets the clicked element.
    connect(thumbnail, &PrintPreview::clicked, this, [this](int index) {
        select(index);
        Q_EMIT thumbnailClicked(index);
    });
    connect(thumbnail, &PrintPreview::doubleClicked, this,
            &ReportThumbnails::thumbnailDoubleClicked);
    m_thumbnails.append(thumbnail);
    m_captions.append(caption);
    // Has to follow both appends, as colour() looks the pair up in the lists.
    colour(k, false);
}

bool ReportThumbnails::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a caption does what a click on its thumbnail does.
    auto *caption = qobject_cast<QLabel *>(watched);
    // Only a left press on one of the captions is handled and consumed; everything else goes on to
    // the scroll area's own filter.
    if (caption && m_captions.contains(caption) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const int k = int(m_captions.indexOf(caption));
        select(k);
        Q_EMIT thumbnailClicked(k);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Elements are deleted outright rather than restored first, so the enlarged state is simply reset.
// Taking from the end while more than one is left keeps element 0. A selected number that outlives
// its element is harmless to readers, because thumbnail() answers null beyond the list.
void ReportThumbnails::clear()
{
    m_enlarged = 0;
    while (m_thumbnails.size() > 1) {
        delete m_thumbnails.takeLast();
        delete m_captions.takeLast();
    }
}

void ReportThumbnails::build(const QList<Entry> &entries)
{
    clear();
    const QSize size = m_family.thumbnailSize;
    // The layout works in twips, so the pixel width is scaled up: 660 pixels are passed as 9900.
    m_layout = ThumbnailLayout(viewport()->width() * TwipsPerPixel, size.width(), size.height(),
                               m_family.captionGap, int(entries.size()), m_family.rows);
    // The contents get their full size before any element is placed, and the bars return to the
    // start so that the first row is in view.
    fitContents();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // Elements count from 1 and entries from 0, hence the k - 1 below.
    for (int k = 1; k <= entries.size(); ++k) {
        addElement(k);
        PrintPreview *shown = m_thumbnails.at(k);
        auto *document = new PrintDocument(shown);
        document->setPreviewMode(true);
        document->setZoom(Zoom);
        shown->setDocument(document);
        shown->setTag(entries.at(k - 1).tag);
        showCaption(*m_captions.at(k), entries.at(k - 1).caption);
        place(k);
        // The window keeps painting while a long row is placed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ReportThumbnails::fitContents()
{
    // Multiplies before dividing to lose no fraction per column: three columns of 2445 twips give
    // 7335 / 15 = 489 pixels.
    m_contents->resize(m_layout.perRow() * m_family.thumbnailSize.width() / TwipsPerPixel,
                       m_layout.scrollableHeight() / TwipsPerPixel);
}

// The explicit show() calls are needed because a child added to a parent that is already visible
// stays hidden, and because restore() uses this to bring back what enlarge() hid.
void ReportThumbnails::place(int k)
{
    PrintPreview *shown = m_thumbnails.at(k);
    shown->setGeometry(pixels(m_layout.thumbnailAt(k), m_family.thumbnailSize));
    shown->show();
    QLabel *caption = m_captions.at(k);
    caption->move(pixels(m_layout.captionAt(k), QSize()).topLeft());
    caption->show();
}

// A number outside 1 to count() changes nothing, so the design element can't be enlarged.
// Restoring first gives a previously enlarged preview its own zoom and scroll bar policies back
// before another takes its place.
void ReportThumbnails::enlarge(int k, int zoom)
{
    if (k < 1 || k > count())
        return;
    restore();
    for (int i = 1; i <= count(); ++i) {
        m_thumbnails.at(i)->setVisible(i == k);
        m_captions.at(i)->hide();
    }
    PrintPreview *shown = m_thumbnails.at(k);
    // With the contents exactly as large as the viewport, the outer area has nothing to scroll;
    // only the preview's own bars move the page.
    m_contents->resize(viewport()->size());
    shown->setGeometry(QRect(QPoint(0, 0), viewport()->size()));
    shown->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    shown->setZoom(zoom);
    m_enlarged = k;
}

// Does nothing while the rows are showing. Otherwise the enlarged preview is reset while
// m_enlarged still names it, then the contents regain their full size and every element returns to
// its place.
void ReportThumbnails::restore()
{
    if (m_enlarged == 0)
        return;
    PrintPreview *shown = m_thumbnails.at(m_enlarged);
    shown->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown->setZoom(Zoom);
    m_enlarged = 0;
    fitContents();
    for (int k = 1; k <= count(); ++k)
        place(k);
}

PrintPreview *ReportThumbnails::thumbnail(int k) const
{
    return k >= 0 && k < m_thumbnails.size() ? m_thumbnails.at(k) : nullptr;
}

QLabel *ReportThumbnails::caption(int k) const
{
    return k >= 0 && k < m_captions.size() ? m_captions.at(k) : nullptr;
}

// Position i in the result belongs to entry i of the last build(), because element 0 is skipped.
// Callers pair these with their own list by position.
QList<PrintDocument *> ReportThumbnails::documents() const
{
    QList<PrintDocument *> documents;
    for (int k = 1; k < m_thumbnails.size(); ++k)
        documents.append(m_thumbnails.at(k)->document());
    return documents;
}

QColor ReportThumbnails::selectedBorder() const
{
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QColor ReportThumbnails::unselectedBorder() const
{
    return palette().color(QPalette::Mid);
}

QColor ReportThumbnails::selectedCaption() const
{
    return palette().color(QPalette::Dark);
}

QColor ReportThumbnails::unselectedCaption() const
{
    return palette().color(QPalette::Button);
}

// Starts from the caption's own palette and replaces two colours, leaving the others as they were.
// The background shows only because the caption fills its own background.
void ReportThumbnails::colour(int k, bool selected)
{
    m_thumbnails.at(k)->setBorderColour(selected ? selectedBorder() : unselectedBorder());
    QLabel *caption = m_captions.at(k);
    QPalette colours = caption->palette();
    colours.setColor(QPalette::Window, selected ? selectedCaption() : unselectedCaption());
    colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    caption->setPalette(colours);
}

void ReportThumbnails::select(int k)
{
    if (k < 0 || k >= m_thumbnails.size())
        return;
    // Every real thumbnail is reset before k is coloured, so select(0) leaves none of them
    // highlighted.
    for (int i = 1; i < m_thumbnails.size(); ++i)
        colour(i, false);
    colour(k, true);
    m_selected = k;
}

PrintPreview *ReportThumbnails::selectedThumbnail() const
{
    // Number 0 counts as no selection, although element 0 exists.
    return m_selected >= 1 ? thumbnail(m_selected) : nullptr;
}

int ReportThumbnails::selectedWorkoutID() const
{
    const PrintPreview *selected = selectedThumbnail();
    // A tag that is not a number also gives 0.
    return selected ? selected->tag().toInt() : 0;
}
