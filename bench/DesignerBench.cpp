/*
 * Times layout and drawing of the sport's largest report template, always through section slot 1
 * of a WorkoutDesign loaded from it. One measurement loads and previews the template, then redraws
 * it with a changed margin; the other overwrites the slot with one extreme card layout after
 * another and also draws the page to an image. Changes are made to the design, which is loaded
 * afresh in each function. Both functions return without a report when the sport has no template.
 */
#include "DesignerBench.h"

#include "DocumentsDigest.h"

#include "model/organisation/SportClass.h"
#include "model/reports/Pages.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/WorkoutDesign.h"
#include "model/reports/Workouts.h"
#include "platform/PageReplay.h"
#include "platform/PrintDocument.h"
#include "reports/DesignerPreview.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// The zoom the designer's preview window opens at.
constexpr int Zoom = 30;

// The sport's report template with the most sections.
WorkoutClass *largestWorkout(SportClass &sport)
{
    // The strict comparison keeps the first of several templates with equally many sections, so
    // the choice is stable for a given order. The result is null when the sport has none.
    WorkoutClass *biggest = nullptr;
    for (WorkoutClass &workout : sport.Workouts())
        if (!biggest || workout.Pages().Count() > biggest->Pages().Count())
            biggest = &workout;
    return biggest;
}

} // namespace

void MeasureDesigner(SportClass &sport,
                     const std::function<double(const std::function<void()> &)> &time,
                     const std::function<void(const char *, double, const QString &)> &report)
{
    WorkoutClass *biggest = largestWorkout(sport);
    if (!biggest)
        return;
    WorkoutDesign design;
    PrintDocument document;
    // Loading and the first preview are timed as one action. It must run before the redraw below,
    // which works on the design and document this leaves filled.
    const double open = time([&] {
        design.load(*biggest);
        PreviewWorkouts(document, design.SectionSlots, Zoom, 1);
    });
    report("open the designer on the largest report template", open,
           QStringLiteral("%1 sections, target < 300 ms").arg(design.LoadedSectionCount));
    int step = 0;
    const double redraw = time([&] {
        // The left margin alternates between 0.75 inch (odd steps) and 0.5 inch (even steps), so
        // each repeated run previews a margin other than that of the run before it.
        design.slot(1).MarginLeft = 0.5f + float(++step % 2) / 4;
        PreviewWorkouts(document, design.SectionSlots, Zoom, 1);
    });
    report("redraw the designer's preview after a change", redraw, "target < 100 ms");
}

namespace {

// A sheet of cards whose size or spacing leaves nothing to move the cards on,
// as a template may store it: the preview shows the one sheet on one page.
struct DegenerateSheet
{
    const char *what;
    float sheet;  // width and height, inches
    float margin; // all four, inches
    float height; // of the card, inches
    float spacing;
    int across; // cards side by side, sharing the sheet's width
    int down;
    bool oneLine = false; // a card of one short line instead of the section's text
};

// In the overlapping case a height of 1 and a spacing of -1 add up to a step of 0, so the cards
// lie on top of each other. In the last case a 6 inch card leaves 4 of the 10 inches between the
// margins, too little for a second one.
constexpr DegenerateSheet DegenerateSheets[] = {
    {"preview, card of no height, 1 x 500", 11, 0.5f, 0, 0, 1, 500},
    {"preview, card of a negative height, 1 x 500", 11, 0.5f, -3, 0, 1, 500},
    {"preview, card of 0.01 inch, 1 x 500", 11, 0.5f, 0.01f, 0, 1, 500},
    {"preview, card of no height, 1 x 2000", 11, 0.5f, 0, 0, 1, 2000},
    {"preview, cards of 0.01 inch, 100 x 1000", 11, 0.5f, 0.01f, 0, 100, 1000},
    {"preview, cards of 0.01 inch, 100 x 1000, one line", 11, 0.5f, 0.01f, 0, 100, 1000, true},
    {"preview, cards overlapping all the way, 1 x 500", 1, 0, 1, -1, 1, 500},
    {"preview, cards too tall for a second one, 1 x 3", 11, 0.5f, 6, 0, 1, 3},
};

// The shown page drawn as the preview window draws it at the zoom.
void paintShownPage(const PrintDocument &document, int zoom)
{
    // The shown page counts from 1, the list from 0. A preview must have filled the document
    // before this is called.
    const PrintPage &page = document.pages().at(document.shownPage() - 1);
    // At a zoom of 30 this is 0.02 pixels a twip, so a sheet 11 inches wide (15840 twips) becomes
    // an image 317 pixels wide.
    const double scale = zoom / 100.0 / 15.0; // 15 twips a pixel
    QImage image(qRound(page.size().width() * scale), qRound(page.size().height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PageReplay::paint(painter, page);
}

} // namespace

void MeasureDegeneratePreviews(
    SportClass &sport, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    WorkoutClass *biggest = largestWorkout(sport);
    if (!biggest)
        return;
    WorkoutDesign design;
    design.load(*biggest);
    // Kept aside because the one-line case overwrites the slot's text; later cases take the
    // section's own text from here.
    const QString sectionText = design.slot(1).SheetContents;
    for (const DegenerateSheet &sheet : DegenerateSheets) {
        SectionSlot &s = design.slot(1);
        s.SheetContents = sheet.oneLine ? QStringLiteral("{\\rtf1 Squat [[Squat]]}") : sectionText;
        s.CardStyle = PageClass::RichText;
        s.SheetSize = PageClass::CustomSheet;
        s.SheetOrientation = 0;
        s.SheetWidth = s.SheetHeight = sheet.sheet;
        s.MarginTop = s.MarginBottom = s.MarginLeft = s.MarginRight = sheet.margin;
        // The width between the margins is divided among the cards: (11 - 2 x 0.5) / 100 gives
        // cards 0.1 inch wide.
        s.PageWidth = (sheet.sheet - 2 * sheet.margin) / float(sheet.across);
        s.PageHeight = sheet.height;
        s.HorizontalSpace = 0;
        s.VerticalSpace = sheet.spacing;
        s.ColumnsPerSheet = qint16(sheet.across);
        s.RowsPerSheet = qint16(sheet.down);
        s.DrawBorders = true;
        // DocumentsDigest takes a vector of owned documents, hence a vector of one. Each case gets
        // a new document, so nothing is carried over from the layout before it.
        std::vector<std::unique_ptr<PrintDocument>> documents;
        documents.push_back(std::make_unique<PrintDocument>());
        PrintDocument &document = *documents.back();
        const double ms = time([&] {
            PreviewWorkouts(document, design.SectionSlots, Zoom, 1);
            paintShownPage(document, Zoom);
        });
        // The digest is worked out after the timing has ended, so its cost is not part of the
        // figure.
        report(sheet.what, ms,
               QStringLiteral("%1 page(s), %2 items, target < 600 ms; contents %3")
                   .arg(document.pageCount())
                   .arg(document.pages().first().items.size())
                   .arg(DocumentsDigest(documents)));
    }
}
