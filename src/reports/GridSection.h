#pragma once

#include "platform/Grid.h"

#include <QString>

class PageClass;
class PrintDocument;
struct CardFill;
struct PlacementState;
struct SectionGeometry;

// The grids a grid section is filled and drawn with, and the section's
// header rows cut out once before its first card in the multi-card layout:
// there the rows marked "header" (column 0's secondary text) are drawn once
// per sheet, above the section's first card on the sheet, and every card
// shows only the other rows.
struct GridSectionState
{
    Grid body;
    Grid header;
    bool hasHeaderRows = false;
    QString headerContents; // the rows up to the last header row
    QString bodyContents;   // the grid without the first to the last header row
    int headerHeight = 0;   // twips
    int bodyHeight = 0;     // twips: the drawn height of the section's cards
    QString readProblem;    // why the stored contents could not be read whole
};

// The card's text as stored in a designer's or assistant's section slot.
struct GridSlot
{
    QString gridContents;
    float pageWidth = 0;  // inches
    float pageHeight = 0; // inches
    bool drawBorders = false;
};

// Multi-card layout, before the section's first card: splits the stored
// contents into header and body. With header rows the card height H and the
// drawn height become the body's height.
void SplitGridSection(const QString &contents, GridSectionState &state, SectionGeometry &geometry,
                      PlacementState &placement);

// Draws a card of a grid section at the placement: filled for the athlete
// and its formulas evaluated, or as stored in template mode. In the
// multi-card layout the header block goes above the section's first card on
// a sheet and moves the card down. Stored contents that cannot be read whole
// (damaged, or a grid larger than the editor makes) draw what was read, an
// empty grid for a grid too large, and are reported once for the rendering.
// Returns false when the body text had a tag error: the rendering then stops.
bool RenderGridCard(PrintDocument &document, const PageClass &page, bool multiCard, CardFill &fill,
                    GridSectionState &state, const SectionGeometry &geometry,
                    PlacementState &placement);

// The previews' grid steps, with tags as typed and formulas unevaluated: a
// card of the single-card layout, with hidden cells blanked; and a card of
// the multi-card layout after SplitGridSection of the slot's contents, whose
// body starts 8 twips right of and below the card's corner.
void PreviewGridSingleCard(PrintDocument &document, const GridSlot &slot, GridSectionState &state,
                           const PlacementState &placement);
void PreviewGridCard(PrintDocument &document, const GridSlot &slot, GridSectionState &state,
                     const SectionGeometry &geometry, PlacementState &placement);
