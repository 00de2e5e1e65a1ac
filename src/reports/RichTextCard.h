#pragma once

class PageClass;
class PrintDocument;
struct CardFill;

// Lays a rich-text section's text, filled for the card's athlete, into the
// document at the current position within the indents. Returns false when
// the filled text had a tag error: the rendering then stops.
bool RenderRichTextCard(PrintDocument &document, const PageClass &page, CardFill &fill);
