/*
 * Records a document as pages of display items, in twips, while a cursor moves down columns and on
 * to new pages. Methods that add content first make sure a page is there, then append items to the
 * page; flowing content also moves the cursor and asks for the next column when the foot is
 * reached. A page gets its header when it closes, and footers wait for the end of the document,
 * when the page count is known. Adding to an ended document starts a new one in place of the old
 * pages.
 */
#include "platform/PrintDocument.h"

#include "model/reports/GridContents.h"
#include "platform/ColourNumberToQColor.h"
#include "platform/RtfReader.h"
#include "platform/TableText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Space between a table cell's border and its text, twips.
constexpr int CellPaddingX = 60;
constexpr int CellPaddingY = 30;

// Values that are not finite become 0, and the clamp keeps the rest within what an int can hold.
int twips(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

// A device of 1440 dots per inch, so that rich text is laid out in twips.
QPaintDevice &twipsDevice()
{
    // Layouts keep a pointer to their paint device, so the one image is static and outlives them.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(56693); // 1440 dots per inch
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return device;
}

QColor colourOf(const DocumentFont &font)
{
    return ColourNumberToQColor(font.colour, QPalette());
}

// An empty text is still one line high. The width is held at 1 or more because a narrow table cell
// can be left with less than nothing after its padding, and the huge height keeps the bounds from
// limiting the text.
int textHeight(const DocumentFont &font, int width, int flags, const QString &text)
{
    const QFontMetricsF metrics(font.toTwipsFont());
    if (text.isEmpty())
        return int(std::ceil(metrics.height()));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1e7), flags, text);
    return int(std::ceil(std::max(bounds.height(), metrics.height())));
}

DisplayItem lineItem(int x1, int y1, int x2, int y2)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::Line;
    item.line = QLine(x1, y1, x2, y2);
    item.colour = Qt::black;
    return item;
}

// The bottom of the last laid-out line of the text that ends above limit.
int lastLineEndingAbove(QTextDocument &text, int limit)
{
    // Stays 0 when no line fits, which the caller takes as no progress.
    double best = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = text.documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A line's position is relative to its block, so the block's top is added to get a
            // place in the whole text.
            const double bottom = blockRect.top() + line.y() + line.height();
            if (bottom <= limit)
                best = std::max(best, bottom);
        }
    }
    return int(std::floor(best));
}

} // namespace

PrintDocument::PrintDocument(QObject *parent) : QObject(parent) {}

PrintDocument::~PrintDocument() = default;

void PrintDocument::setZoom(int percent)
{
    const int zoom = std::clamp(percent, 10, 200);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Q_EMIT changed();
}

// Clears the pages and their state but keeps fonts, margins and paper. All of it has to be reset
// before the first page opens, as openPage makes page 1 the shown one only when none is shown.
void PrintDocument::startDocument()
{
    m_pages.clear();
    m_pageOpen = false;
    m_ended = false;
    m_shownPage = 0;
    m_lastRtf = {};
    openPage();
}

void PrintDocument::endDocument()
{
    if (m_ended || m_pages.isEmpty())
        return;
    // Closing comes first so that the last page gets its header too. A second call finds the
    // document ended and adds nothing twice.
    closePage();
    addFooters();
    m_ended = true;
    Q_EMIT changed();
}

void PrintDocument::newPage()
{
    if (m_pages.isEmpty() || m_ended) {
        // Starting the document already opens a page, so going on from here would leave a blank
        // one before the next.
        ensurePage();
        return;
    }
    closePage();
    openPage();
}

void PrintDocument::nextColumn()
{
    ensurePage();
    if (m_column + 1 >= m_columns) {
        newPage();
        return;
    }
    ++m_column;
    m_y = m_top;
    // The text area follows the current column, so it is read after the column has moved on.
    m_x = textArea().left();
}

void PrintDocument::setShownPage(int page)
{
    // Pages count from 1; 0 stands for a document without pages.
    const int shown = m_pages.isEmpty() ? 0 : std::clamp(page, 1, pageCount());
    if (shown == m_shownPage)
        return;
    m_shownPage = shown;
    Q_EMIT changed();
}

void PrintDocument::setOrientation(int orientation)
{
    m_orientation = orientation == 1 ? 1 : 0;
    // A page that already holds items keeps the orientation it was opened with; the new one then
    // applies from the next page. Paper width and height follow the same rule.
    if (m_pageOpen && page().items.isEmpty())
        page().orientation = m_orientation;
}

void PrintDocument::setPaperWidth(double twips)
{
    // The parameter hides the conversion function of the same name, hence the leading colons here
    // and in the setters below.
    m_paperWidth = std::max(1, ::twips(twips));
    if (m_pageOpen && page().items.isEmpty())
        page().paperWidth = m_paperWidth;
}

void PrintDocument::setPaperHeight(double twips)
{
    m_paperHeight = std::max(1, ::twips(twips));
    if (m_pageOpen && page().items.isEmpty())
        page().paperHeight = m_paperHeight;
}

void PrintDocument::setTopMargin(double twips)
{
    m_top = ::twips(twips);
}

void PrintDocument::setBottomMargin(double twips)
{
    m_bottom = ::twips(twips);
}

void PrintDocument::setLeftMargin(double twips)
{
    m_left = ::twips(twips);
}

void PrintDocument::setRightMargin(double twips)
{
    m_right = ::twips(twips);
}

void PrintDocument::setLeftIndent(double twips)
{
    m_leftIndent = ::twips(twips);
}

void PrintDocument::setRightIndent(double twips)
{
    m_rightIndent = ::twips(twips);
}

void PrintDocument::setTextColumns(int count)
{
    m_columns = std::max(1, count);
    // With fewer columns than before, the current one may no longer exist, so it falls back to the
    // last.
    m_column = std::min(m_column, m_columns - 1);
}

void PrintDocument::setCurrentX(double twips)
{
    m_x = ::twips(twips);
}

void PrintDocument::setCurrentY(double twips)
{
    m_y = ::twips(twips);
}

// The current column between the margins, less the indents. On paper 12240 wide with margins of
// 1440 and two columns, each is 4680 wide and the second starts at 6120. It is worked out at each
// call, so a changed margin or indent counts from the next item on. Width and height are at least
// 1, however large the margins are.
QRect PrintDocument::textArea() const
{
    // The paper size is stored upright, so landscape swaps the two sides.
    const int pageWidth = m_orientation == 1 ? m_paperHeight : m_paperWidth;
    const int columnWidth = std::max(1, (pageWidth - m_left - m_right) / m_columns);
    const int left = m_left + m_column * columnWidth + m_leftIndent;
    const int right = m_left + (m_column + 1) * columnWidth - m_rightIndent;
    return QRect(left, m_top, std::max(1, right - left), std::max(1, bottomLimit() - m_top));
}

int PrintDocument::bottomLimit() const
{
    const int pageHeight = m_orientation == 1 ? m_paperWidth : m_paperHeight;
    return pageHeight - m_bottom;
}

void PrintDocument::ensurePage()
{
    if (m_pages.isEmpty() || m_ended)
        startDocument();
}

void PrintDocument::openPage()
{
    PrintPage sheet;
    sheet.paperWidth = m_paperWidth;
    sheet.paperHeight = m_paperHeight;
    sheet.orientation = m_orientation;
    sheet.paperCode = m_paperCode;
    m_pages << sheet;
    m_pageOpen = true;
    m_column = 0;
    m_x = m_left;
    m_y = m_top;
    if (m_shownPage == 0)
        m_shownPage = 1;
    // The page is in place and the cursor at its top before the signal goes out, so a slot that
    // draws at once draws on this page.
    Q_EMIT pageStarted(pageCount());
    Q_EMIT changed();
}

void PrintDocument::closePage()
{
    if (!m_pageOpen)
        return;
    // Added at closing, the header is the one set by then, not the one in force when the page
    // opened. The open flag keeps it from being added twice.
    addHeader(page());
    m_pageOpen = false;
}

// The three parts of a "left|centre|right" text in the band between the side
// margins, in the header font.
void PrintDocument::addBand(PrintPage &sheet, const QString &text, int top, int height) const
{
    // "Sales||2024" fills the left and right places and leaves the centre empty; parts after the
    // third are dropped. All parts share one rectangle, and only their alignment sets them apart.
    const QStringList parts = text.split(u'|');
    const QRect band(m_left, top, std::max(1, sheet.size().width() - m_left - m_right), height);
    const int alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        if (parts.at(i).isEmpty())
            continue;
        DisplayItem item;
        item.kind = DisplayItem::Kind::Text;
        item.rect = band;
        item.text = parts.at(i);
        item.font = m_headerFont;
        item.flags = alignments[i] | Qt::AlignVCenter | Qt::TextSingleLine;
        item.colour = colourOf(m_headerFont);
        sheet.items << item;
    }
}

// The header in the top margin.
void PrintDocument::addHeader(PrintPage &sheet) const
{
    // Reaches from the top of the sheet to the top margin, or one line down when the margin is
    // smaller than that.
    addBand(sheet, m_header, 0, std::max(m_top, textHeight(m_headerFont, 1, 0, QString())));
}

// The footer in the bottom margin of every page, numbered now that the page
// count is known.
void PrintDocument::addFooters()
{
    if (m_footer.isEmpty())
        return;
    const int height = std::max(m_bottom, textHeight(m_headerFont, 1, 0, QString()));
    for (int p = 0; p < pageCount(); ++p) {
        PrintPage &sheet = m_pages[p];
        // Replaces in a copy, so that the placeholders are still there for the next page. On the
        // second of five pages "{page} / {pages}" becomes "2 / 5".
        const QString footer = QString(m_footer)
                                   .replace(QLatin1String("{pages}"), QString::number(pageCount()))
                                   .replace(QLatin1String("{page}"), QString::number(p + 1));
        addBand(sheet, footer, sheet.size().height() - height, height);
    }
}

void PrintDocument::makeRoom(int height)
{
    // At the top of a column, moving on would gain nothing, so an item taller than the column
    // stays and runs over the foot instead of leaving an empty column behind.
    if (m_y + height > bottomLimit() && m_y > m_top)
        nextColumn();
}

void PrintDocument::addText(const QString &text)
{
    ensurePage();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int height = textHeight(m_font, textArea().width(), flags, text);
    makeRoom(height);
    // Read again because making room may have moved on to another column. The text goes down as
    // one item and is not split between columns.
    const QRect area = textArea();
    DisplayItem item;
    item.kind = DisplayItem::Kind::Text;
    item.rect = QRect(area.left(), m_y, area.width(), height);
    item.text = text;
    item.font = m_font;
    item.flags = flags;
    item.colour = colourOf(m_font);
    page().items << item;
    m_y += height;
}

std::shared_ptr<QTextDocument> PrintDocument::layOut(const QTextDocument &text) const
{
    // A clone leaves the caller's text alone, and the shared pointer lets the items on several
    // pages draw from one layout.
    std::shared_ptr<QTextDocument> laidOut(text.clone());
    // No layout until the device, the margin and the width are all set: each
    // of them would lay the whole text out again.
    laidOut->setPageSize(QSizeF(0, 0));
    laidOut->documentLayout()->setPaintDevice(&twipsDevice());
    laidOut->setDocumentMargin(0);
    laidOut->setTextWidth(textArea().width());
    return laidOut;
}

void PrintDocument::addRichText(const QTextDocument &text)
{
    ensurePage();
    placeRichText(layOut(text));
}

void PrintDocument::addRtf(const QString &rtf)
{
    ensurePage();
    const int width = textArea().width();
    // The last text is kept with the width it was laid out for, so adding the same RTF again, as
    // for a repeated heading, saves reading it and laying it out. A change of text or width makes
    // a new layout.
    if (!m_lastRtf.text || m_lastRtf.width != width || m_lastRtf.rtf != rtf) {
        QTextDocument text;
        ReadRtf(rtf, text);
        m_lastRtf = {rtf, width, layOut(text), false};
    } else if (!m_lastRtf.reused) {
        // Drawn more than once now: its lines keep the glyphs they are shaped
        // into at the first drawing instead of being shaped anew at each.
        m_lastRtf.reused = true;
        for (QTextBlock block = m_lastRtf.text->begin(); block.isValid(); block = block.next())
            if (QTextLayout *layout = block.layout())
                layout->setCacheEnabled(true);
    }
    placeRichText(m_lastRtf.text);
}

// Places a laid-out text slice by slice, each slice an item that shows the same layout from
// another height; done is how much of it is placed. With 10000 to place, room for 4000 and lines
// of 300, the first slice ends at 3900 and the next column goes on from there.
void PrintDocument::placeRichText(const std::shared_ptr<QTextDocument> &laidOut)
{
    const int height = int(std::ceil(laidOut->size().height()));
    int done = 0;
    while (done < height) {
        const int room = bottomLimit() - m_y;
        int end = height;
        if (height - done > room) {
            // Fill the column down to the last whole line that fits.
            end = room > 0 ? lastLineEndingAbove(*laidOut, done + room) : done;
            // When text is cut at the foot, whatever does not fit is dropped instead of going on
            // in the next column.
            if (end <= done && m_cutAtFoot)
                return;
            if (end <= done) {
                // No line fits below what is already there, so the next column is tried with its
                // full height.
                if (m_y > m_top) {
                    nextColumn();
                    continue;
                }
                // Even an empty column is too short. The line is cut at the foot, or, with no room
                // at all, the whole rest is placed; either way done grows and the loop comes to an
                // end.
                end = room > 0 ? done + room : height; // a line taller than the column
            }
        }
        DisplayItem item;
        item.kind = DisplayItem::Kind::RichText;
        item.rect = QRect(textArea().left(), m_y, textArea().width(), end - done);
        item.richText = laidOut;
        item.richTextTop = done;
        page().items << item;
        m_y += end - done;
        done = end;
        if (done < height && m_cutAtFoot)
            return;
        if (done < height)
            nextColumn();
    }
}

void PrintDocument::addTable(const QString &text)
{
    // Parsed before a page is ensured, so text that is no table neither opens a page nor replaces
    // an ended document.
    const auto table = TableText::parse(text);
    if (!table)
        return;
    ensurePage();
    addTableRows(*table);
}

void PrintDocument::addTable(const TableText &table)
{
    if (table.columns.isEmpty())
        return;
    ensurePage();
    addTableRows(table);
}

// Prints at the cursor and leaves the cursor where it was. The text is neither wrapped nor moved
// to another column, and the extra twip of width allows for rounding.
void PrintDocument::printText(const QString &text)
{
    ensurePage();
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    const QFontMetricsF metrics(m_font.toTwipsFont());
    DisplayItem item;
    item.kind = DisplayItem::Kind::Text;
    item.rect = QRect(m_x, m_y, int(std::ceil(metrics.horizontalAdvance(text))) + 1,
                      textHeight(m_font, 1, flags, text));
    item.text = text;
    item.font = m_font;
    item.flags = flags;
    item.colour = colourOf(m_font);
    page().items << item;
}

void PrintDocument::drawLine(int x1, int y1, int x2, int y2)
{
    ensurePage();
    page().items << lineItem(x1, y1, x2, y2);
}

void PrintDocument::drawRectangle(int left, int top, int right, int bottom, const QColor &fill)
{
    // The fill is recorded first so that the frame lies on top of it.
    fillRect(QRect(left, top, right - left, bottom - top), fill);
    drawRectangle(left, top, right, bottom);
}

void PrintDocument::drawCircle(int x, int y, int radius, const QColor &fill)
{
    ensurePage();
    DisplayItem item;
    item.kind = DisplayItem::Kind::Ellipse;
    item.rect = QRect(x - radius, y - radius, 2 * radius, 2 * radius);
    item.colour = fill;
    page().items << item;
}

// Lays the table out row by row from the cursor, each row kept whole. Each row must hold a cell
// for every column. With rules above and below, every stretch of rows in one column of a page gets
// its own pair, so the lower one can only be drawn once the next row has moved on or the table has
// ended.
void PrintDocument::addTableRows(const TableText &table)
{
    const bool ruled = m_tableBorders == Borders::AboveBelow;
    const bool allCells = m_tableBorders == Borders::AllCells;
    // Columns end at a width no page comes near, so that their sum and the
    // cells' places stay within whole twips.
    constexpr int MaxTableWidth = 100'000'000;
    QList<int> widths;
    int width = 0;
    for (const TableText::Column &column : table.columns) {
        // A column gets at most what is left of the limit: after 80 million, one of 50 million is
        // cut to 20 million. Negative widths count as 0.
        widths << std::clamp(twips(column.width), 0, MaxTableWidth - width);
        width += widths.constLast();
    }

    int previousPage = -1;
    QLine previousBottom;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r);
        int height = 0;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const TableText::Column &column = table.columns.at(c);
            const int flags = column.alignment | (column.wrap ? Qt::TextWordWrap : 0);
            height = std::max(
                height, textHeight(m_font, widths.at(c) - 2 * CellPaddingX, flags, row.at(c)));
        }
        // Line spacing is a percentage of the text height and leaves the padding alone: 240 at 150
        // percent gives 360, and with the padding 420.
        height = twips(height * m_lineSpacing / 100.0) + 2 * CellPaddingY;

        const int pageBefore = pageCount();
        const int columnBefore = m_column;
        makeRoom(height);
        // A row starts a new stretch when it is the first or when making room has changed the page
        // or the column.
        const bool segmentStarts =
            previousPage < 0 || pageCount() != pageBefore || m_column != columnBefore;
        const int left = textArea().left();
        if (ruled && segmentStarts) {
            if (previousPage >= 0)
                m_pages[previousPage].items << lineItem(previousBottom.x1(), previousBottom.y1(),
                                                        previousBottom.x2(), previousBottom.y2());
            page().items << lineItem(left, m_y, left + width, m_y);
        }

        int x = left;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const TableText::Column &column = table.columns.at(c);
            const QRect cell(x, m_y, widths.at(c), height);
            DisplayItem item;
            item.kind = DisplayItem::Kind::Text;
            item.rect = cell.adjusted(CellPaddingX, CellPaddingY, -CellPaddingX, -CellPaddingY);
            item.text = row.at(c);
            item.font = m_font;
            item.flags = column.alignment | (column.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            item.colour = colourOf(m_font);
            if (!item.text.isEmpty())
                page().items << item;
            if (allCells) {
                DisplayItem frame;
                frame.kind = DisplayItem::Kind::Frame;
                frame.rect = cell;
                frame.colour = Qt::black;
                page().items << frame;
            }
            if (column.verticalBorders) {
                page().items << lineItem(cell.left(), cell.top(), cell.left(), m_y + height);
                page().items << lineItem(x + cell.width(), cell.top(), x + cell.width(),
                                         m_y + height);
            }
            x += cell.width();
            // While the signal is out, the left margin is the cell's left edge, so that content a
            // slot adds can start from the cell. The margin and the cursor's height are then put
            // back, as the next cell has to start at the same height. Rows are reported from 0 and
            // columns from 1.
            const int left = std::exchange(m_left, cell.left());
            Q_EMIT tableCellAdded(int(r), int(c + 1), cell);
            m_left = left;
            m_y = cell.top();
        }
        m_y += height;
        previousPage = pageCount() - 1;
        previousBottom = QLine(left, m_y, left + width, m_y);
    }
    // The last stretch has no row after it to close it, so its lower rule is drawn here. A table
    // without rows gets none.
    if (ruled && previousPage >= 0)
        m_pages[previousPage].items << lineItem(previousBottom.x1(), previousBottom.y1(),
                                                previousBottom.x2(), previousBottom.y2());
}

void PrintDocument::drawPicture(const QImage &picture)
{
    ensurePage();
    const QRect rect = m_pictureRect.normalized().toRect();
    if (picture.isNull() || rect.isEmpty())
        return;
    DisplayItem item;
    item.kind = DisplayItem::Kind::Picture;
    item.rect = rect;
    item.picture = picture;
    page().items << item;
}

void PrintDocument::drawGrid(const GridContents &grid, const QRect &twips)
{
    ensurePage();
    if (twips.isEmpty())
        return;
    DisplayItem item;
    item.kind = DisplayItem::Kind::Grid;
    item.rect = twips;
    // The item holds a copy of its own, so later changes to the caller's grid do not alter the
    // recorded page.
    item.grid = std::make_shared<const GridContents>(grid);
    page().items << item;
}

void PrintDocument::drawRectangle(int left, int top, int right, int bottom)
{
    ensurePage();
    DisplayItem item;
    item.kind = DisplayItem::Kind::Frame;
    // The corners may come in either order.
    item.rect = QRect(left, top, right - left, bottom - top).normalized();
    item.colour = Qt::black;
    page().items << item;
}

void PrintDocument::fillRect(const QRect &twips, const QColor &colour)
{
    ensurePage();
    DisplayItem item;
    item.kind = DisplayItem::Kind::Fill;
    item.rect = twips.normalized();
    item.colour = colour;
    page().items << item;
}

// Together with setSettings this lets a caller change the text style for a while and put it back.
// Only these five values travel; the font's colour, the header font and the margins are not among
// them.
PrintSurface::Settings PrintDocument::settings() const
{
    return {m_font.name, m_font.size, m_font.bold, m_tableBorders, m_lineSpacing};
}

void PrintDocument::setSettings(const Settings &settings)
{
    m_font.name = settings.fontName;
    m_font.size = settings.fontSize;
    m_font.bold = settings.bold;
    m_tableBorders = settings.borders;
    // A spacing of zero or less would leave table rows with nothing but their padding.
    m_lineSpacing = std::max(1, settings.lineSpacing);
}
