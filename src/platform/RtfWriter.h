#pragma once

#include <QString>

class QTextDocument;

// The document as rich text, in the subset the reader takes back: a font
// table, a colour table, and per paragraph its alignment and runs of text
// with font, size, bold, italic, underline, strike-through, text and
// highlight colour. Characters outside ASCII stand as code page 1252 bytes
// or Unicode numbers. A tag ("[[...]]", "((...))", "<<...>>", "[...]") is
// never split by control words: it takes the formatting of its first
// character, so tag expansion finds it whole in the stored text.
QString WriteRtf(const QTextDocument &document);
