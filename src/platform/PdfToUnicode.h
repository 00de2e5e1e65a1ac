#pragma once

class QByteArray;

// Mends the character maps of a PDF that Qt has written. Qt's font engine
// draws a tab with the space glyph, and the map from glyphs back to text takes
// the lowest code of each glyph, so text copied from a viewer read tabs where
// the page shows spaces. Each such destination in an uncompressed ToUnicode
// map is rewritten as a space, in place and at the same length, so that every
// offset of the file stays as written.
namespace PdfToUnicode {

void mapSpaceGlyphsToSpace(QByteArray &pdf);

} // namespace PdfToUnicode
