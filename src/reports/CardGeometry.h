#pragma once

class PageClass;
class PrintDocument;

// How the cards of a report template go on the sheets: every section of every
// card on a page of its own at the margins' corner, or the cards of a section
// down the text columns of the sheet, column by column, sheet by sheet.
enum class CardLayout
{
    SingleCard,
    MultiCard
};

// One section's sheet and card, in twips (the section stores inches).
struct SectionGeometry
{
    // Card width and height, each at least the smallest card size.
    float W = 0;
    float H = 0; // a grid section with header rows draws its body height
    float T = 0; // margins
    float B = 0;
    float L = 0;
    float R = 0;
    float HS = 0;         // gap between card columns
    float VS = 0;         // gap below each card
    float sheetWidth = 0; // as the sheet is printed: its height in landscape
    float sheetHeight = 0;
    // The sheet's height within the margins, whole twips. Kept as it is for
    // sheets taller than 32767 twips.
    int usableHeight = 0;
    int cols = 1;
    int rows = 1;
    int cardsPerSheet = 1;
};

// Where the next card goes, kept for one section of the multi-card layout.
struct PlacementState
{
    float X = 0; // left edge of the current card
    float Y = 0; // top of the current card: the running vertical position
    int column = 1;
    // 1 for the section's first card on a sheet (also after a new sheet, not
    // after a new column).
    int cardsOnSheet = 0;
    // The height a card takes: the rounded card height of a rich-text section,
    // the body height of a grid section; other styles keep the last one set.
    int drawnHeight = 0;
};

// Twips rounded to a whole number, halves to the even neighbour.
int WholeTwips(double twips);

// Sets the document's sheet, margins, indents and text columns for the
// section, starting the document first when asked; text flows on over the
// foot of a column. In the single-card layout the card goes to the margins'
// corner (placement X and Y, and the document's current position).
SectionGeometry SetUpSectionSheet(PrintDocument &document, const PageClass &page, CardLayout layout,
                                  bool startDocument, PlacementState &placement);

// The card positions of one sheet of copies of a card: cards across times
// cards down, but no more than cards of the smallest size could tile the
// sheet (at most 32767), so that cards that overlap through a negative spacing
// still come to an end.
int SheetOfCards(const SectionGeometry &geometry);

// Multi-card layout: places the next card below the previous one, else at
// the top of the next column, else on a new sheet. Returns true, without
// placing the card or touching the document, when the sheet is full and only
// the first sheet is wanted. On the first sheet only, a card's text that runs
// past the foot of its column is cut there: one sheet is one page.
bool PlaceNextCard(PrintDocument &document, const SectionGeometry &geometry,
                   PlacementState &placement, bool firstSheetOnly);

// The card's frame.
void DrawCardBorder(PrintDocument &document, float x, float y, float width, float height);

// Multi-card layout: moves down past the card just drawn and its gap.
void AdvanceCard(const SectionGeometry &geometry, PlacementState &placement);
