#pragma once

class QPainter;
struct PrintPage;

// Draws a recorded page on a painter whose coordinates are twips (the caller
// scales the painter to its device).
namespace PageReplay {

void paint(QPainter &painter, const PrintPage &page);

} // namespace PageReplay
