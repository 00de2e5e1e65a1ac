#include "reports/RichTextCard.h"

#include "model/reports/PageClass.h"
#include "platform/PrintDocument.h"
#include "platform/RtfReader.h"
#include "reports/CardFill.h"

#include <QTextDocument>

bool RenderRichTextCard(PrintDocument &document, const PageClass &page, CardFill &fill)
{
    const QString rtf = fill.fill(page, page.SheetContents, TagTarget::RichText);
    QTextDocument text;
    ReadRtf(rtf, text);
    document.addRichText(text);
    return !(fill.forAthlete() && fill.tagError());
}
