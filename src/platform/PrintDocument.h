#pragma once

#include "platform/DocumentFont.h"
#include "platform/PrintPage.h"
#include "platform/PrintSurface.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

class QTextDocument;
struct GridContents;
struct TableText;

// The document into which reports, cards and views are printed: pages recorded
// as display lists in twips, which the preview shows and the printer and PDF
// output replay. Output goes to the current position of the current text
// column within the margins and indents, and flows on to the next column and
// the next page where it does not fit.
class PrintDocument final : public QObject, public PrintSurface
{
    Q_OBJECT

public:
    explicit PrintDocument(QObject *parent = nullptr);
    ~PrintDocument() override;

    // Document
    bool previewMode() const { return m_previewMode; }
    void setPreviewMode(bool on) { m_previewMode = on; }
    int zoom() const { return m_zoom; }
    void setZoom(int percent); // kept within 10 to 200
    // Discards the pages before and opens the first page.
    void startDocument();
    // Closes the last page; a second call does nothing.
    void endDocument();
    bool isEnded() const { return m_ended; }
    void newPage();
    // Moves the text flow to the top of the next text column, or to a new page
    // after the last column.
    void nextColumn();
    int pageCount() const { return int(m_pages.size()); }
    const QList<PrintPage> &pages() const { return m_pages; }
    // The page on view, 1 to the page count (0 without pages).
    int shownPage() const { return m_shownPage; }
    void setShownPage(int page);

    // Sheet
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation); // 0 portrait, 1 landscape
    int sheetMode() const { return m_sheetMode; }
    void setSheetMode(int mode) { m_sheetMode = mode; }
    // The paper, upright, in whole twips; the page size is the same paper.
    int paperWidth() const { return m_paperWidth; }
    int paperHeight() const { return m_paperHeight; }
    void setPaperWidth(double twips);
    void setPaperHeight(double twips);
    int pageWidth() const { return m_paperWidth; }
    int pageHeight() const { return m_paperHeight; }
    void setPageWidth(double twips) { setPaperWidth(twips); }
    void setPageHeight(double twips) { setPaperHeight(twips); }
    int paperSizeCode() const { return m_paperCode; }
    void setPaperSizeCode(int code) { m_paperCode = code; }

    // Text area, twips
    int topMargin() const { return m_top; }
    int bottomMargin() const { return m_bottom; }
    int leftMargin() const override { return m_left; }
    int rightMargin() const { return m_right; }
    void setTopMargin(double twips);
    void setBottomMargin(double twips);
    void setLeftMargin(double twips);
    void setRightMargin(double twips);
    int leftIndent() const { return m_leftIndent; }
    int rightIndent() const { return m_rightIndent; }
    void setLeftIndent(double twips);
    void setRightIndent(double twips);
    int textColumns() const { return m_columns; }
    void setTextColumns(int count); // at least 1
    int currentX() const { return m_x; }
    int currentY() const override { return m_y; }
    void setCurrentX(double twips);
    void setCurrentY(double twips);
    // The current text column's area within the indents, twips.
    QRect textArea() const;

    // The name of what the document holds (a report's name), which a file it
    // is printed to is named after; empty when it has none.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Header and fonts
    QString headerText() const { return m_header; } // "left|centre|right"
    void setHeaderText(const QString &text) { m_header = text; }
    // The footer in the bottom margin of every page, in the header font, as
    // "left|centre|right"; "{page}" and "{pages}" become the page's number
    // and the page count when the document ends.
    QString footerText() const { return m_footer; }
    void setFooterText(const QString &text) { m_footer = text; }
    DocumentFont headerFont() const { return m_headerFont; }
    void setHeaderFont(const DocumentFont &font) { m_headerFont = font; }
    DocumentFont font() const { return m_font; }
    void setFont(const DocumentFont &font) { m_font = font; }

    // Output
    // Writes a paragraph in the current font within the text area.
    void addText(const QString &text);
    // Lays the text out at the current position within the indents. What
    // does not fit above the foot of the column flows on into the next column
    // and page, or is left out while cutAtFoot() is on.
    void addRichText(const QTextDocument &text);
    // Reads the rich text (RTF) and adds it as addRichText() does. A text
    // equal to the one added before it, at the same width, takes that one's
    // layout: a sheet of copies of a card lays its text out once.
    void addRtf(const QString &rtf);
    bool cutAtFoot() const { return m_cutAtFoot; }
    void setCutAtFoot(bool on) { m_cutAtFoot = on; }
    // Adds a table in the table notation; a malformed table is skipped.
    void addTable(const QString &table) override;
    // Adds a table whose cells print as they are given.
    void addTable(const TableText &table) override;
    // Writes the text on one line from the current position, which stays.
    void printText(const QString &text);
    // A line; a rectangle outlined in black and filled; a circle outlined in
    // black and filled, around its centre.
    void drawLine(int x1, int y1, int x2, int y2);
    void drawRectangle(int left, int top, int right, int bottom, const QColor &fill);
    void drawCircle(int x, int y, int radius, const QColor &fill);
    QRectF pictureRect() const { return m_pictureRect; }
    void setPictureLeft(double twips) { m_pictureRect.setLeft(twips); }
    void setPictureTop(double twips) { m_pictureRect.setTop(twips); }
    void setPictureRight(double twips) { m_pictureRect.setRight(twips); }
    void setPictureBottom(double twips) { m_pictureRect.setBottom(twips); }
    // Draws the picture scaled into the picture rectangle of the current page.
    void drawPicture(const QImage &picture);
    // Draws the whole grid from the rectangle's corner at 15 twips per grid
    // pixel, cut off at the rectangle's edges; it stays vector graphics.
    void drawGrid(const GridContents &grid, const QRect &twips);
    void drawRectangle(int left, int top, int right, int bottom);
    void fillRect(const QRect &twips, const QColor &colour) override;

    // The page events' view of the font and table settings.
    Settings settings() const override;
    void setSettings(const Settings &settings) override;

Q_SIGNALS:
    // A page has been opened (1-based); handlers may add to it.
    void pageStarted(int page);
    // A cell of a table has been added; row counts the table's rows from 0,
    // column its columns from 1. While handlers run, the left margin and the
    // current y are the cell's left edge and top, so that they draw into it.
    void tableCellAdded(int row, int column, const QRect &cell);
    // Pages were added, ended or discarded, or the zoom or shown page changed.
    void changed();

private:
    void ensurePage();
    void openPage();
    void closePage();
    void addBand(PrintPage &page, const QString &text, int top, int height) const;
    void addHeader(PrintPage &page) const;
    void addFooters();
    // Moves to the next column or page when height does not fit below the
    // current position and something stands above it in the column.
    void makeRoom(int height);
    int bottomLimit() const;
    void addTableRows(const TableText &table);
    // The text laid out in twips at the width of the text area.
    std::shared_ptr<QTextDocument> layOut(const QTextDocument &text) const;
    // Adds the laid-out text at the current position.
    void placeRichText(const std::shared_ptr<QTextDocument> &laidOut);
    PrintPage &page() { return m_pages.last(); }

    bool m_previewMode = true;
    bool m_cutAtFoot = false;
    // The text addRtf() added last, the width it was laid out at, its layout
    // and whether it was added more than once.
    struct LaidOutRtf
    {
        QString rtf;
        int width = 0;
        std::shared_ptr<QTextDocument> text;
        bool reused = false;
    };
    LaidOutRtf m_lastRtf;
    int m_zoom = 100;
    bool m_ended = false;
    bool m_pageOpen = false;
    QList<PrintPage> m_pages;
    int m_shownPage = 0;

    int m_orientation = 0;
    int m_sheetMode = 0;
    int m_paperWidth = 12240;
    int m_paperHeight = 15840;
    int m_paperCode = 1;

    int m_top = 1440;
    int m_bottom = 1440;
    int m_left = 1440;
    int m_right = 1440;
    int m_leftIndent = 0;
    int m_rightIndent = 0;
    int m_columns = 1;
    int m_column = 0; // 0-based current text column
    int m_x = 1440;
    int m_y = 1440;

    QString m_header;
    QString m_footer;
    QString m_title;
    DocumentFont m_headerFont;
    DocumentFont m_font;
    PrintSurface::Borders m_tableBorders = PrintSurface::Borders::None;
    int m_lineSpacing = 100;
    QRectF m_pictureRect;
};
