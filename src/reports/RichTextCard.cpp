/*
 * Adds the filled text first and checks for a tag error afterwards, which counts only for an
 * athlete.
 */
#include "reports/RichTextCard.h"

#include "model/reports/PageClass.h"
#include "platform/PrintDocument.h"
#include "reports/CardFill.h"

bool RenderRichTextCard(PrintDocument &document, const PageClass &page, CardFill &fill)
{
    document.addRtf(fill.fill(page, page.SheetContents, TagTarget::RichText));
    return !(fill.forAthlete() && fill.tagError());
}
