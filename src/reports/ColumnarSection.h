#pragma once

#include "model/reports/QuickReportContents.h"

#include <QString>
#include <QStringList>

class PageClass;
class PrintDocument;
struct CardFill;

// A columnar section in the making: one table for the whole section with a
// row per card. Kept for a whole rendering: a definition that lacks the
// heading flag or the titles keeps the previous columnar section's values.
struct ColumnarSectionState
{
    // A rendering starts with the headings hidden and empty titles.
    ColumnarSectionState() { definition.showColumnHeadings = false; }

    QuickReportSections sections;
    QuickReportContents definition;
    QString formatText;  // "<5400|^~2160;"
    QString headingText; // "Full Name|Squat;"
    QString rowsText;    // the format, then one row per card
};

// Reads the section's definition, sets the page heading font, builds the
// column format and headings, writes the heading table when headings are
// shown and sets the body font. cardWidth in twips.
void BeginColumnarSection(PrintDocument &document, const PageClass &page, float cardWidth,
                          ColumnarSectionState &state);

// Sets the page header to the titles and adds a row of the fields' tags,
// filled for the card's athlete. A tag error leaves its title or cell empty;
// the rendering goes on.
void AddColumnarRow(PrintDocument &document, const PageClass &page, CardFill &fill,
                    ColumnarSectionState &state);

// Writes the rows table.
void EndColumnarSection(PrintDocument &document, const ColumnarSectionState &state);
