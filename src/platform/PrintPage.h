#pragma once

#include "platform/DocumentFont.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QTextDocument;
struct GridContents;

// A grid pixel on a page, as on a screen of 96 dots per inch.
constexpr int TwipsPerGridPixel = 15;

// One drawing operation of a recorded page, in twips from the page's top-left
// corner.
struct DisplayItem
{
    enum class Kind
    {
        Text,     // text in rect with flags (Qt alignment and word wrap), font
        RichText, // the slice of richText from richTextTop, drawn into rect
        Picture,  // picture scaled into rect
        Frame,    // rectangle outline, colour
        Fill,     // filled rectangle, colour
        Line,     // line, colour
        Grid,     // grid contents drawn from rect's corner, clipped to rect
        Ellipse   // ellipse in rect outlined in black, filled with colour
    };

    Kind kind = Kind::Text;
    QRect rect;
    QLine line;
    QString text;
    DocumentFont font;
    int flags = 0;
    QColor colour;
    QImage picture;
    std::shared_ptr<QTextDocument> richText; // laid out in twips, never changed
    int richTextTop = 0;
    std::shared_ptr<const GridContents> grid; // never changed
};

// A page of the print document: its paper and what is drawn on it.
struct PrintPage
{
    int paperWidth = 12240;  // twips, the paper upright
    int paperHeight = 15840; // twips, the paper upright
    int orientation = 0;     // 0 portrait, 1 landscape
    int paperCode = 1;       // Windows paper size code, 256 a size of the user's own
    QList<DisplayItem> items;

    // The page as drawn, in twips: the paper turned for landscape.
    QSize size() const
    {
        return orientation == 1 ? QSize(paperHeight, paperWidth) : QSize(paperWidth, paperHeight);
    }
};
