#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

struct RtfReading
{
    // What could not be read, once per kind of fault; empty when the whole
    // text was read.
    QStringList problems;
};

// Replaces the document's contents by the rich text: fonts, sizes, bold,
// italic, underline, strike-through, text and highlight colours, paragraph
// alignment, line, tab and page breaks, and characters written as code page
// 1252 bytes or Unicode numbers. Groups this reader does not show (starred
// destinations, pictures, objects, field instructions, style sheets, headers
// and the like) are passed over; of a field only its result is shown. A
// damaged text gives what could be read: groups are nested at most 100
// deep, binary data never runs past the end, and a text that is not rich
// text at all is taken as plain text.
RtfReading ReadRtf(const QString &rtf, QTextDocument &document);
