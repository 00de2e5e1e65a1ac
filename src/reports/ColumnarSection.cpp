/*
 * Prints a columnar section as a table with one row for each filled card. BeginColumnarSection
 * parses the stored contents into the state, sets the fonts and adds the heading table;
 * AddColumnarRow then only gathers text, and EndColumnarSection hands all rows to the document at
 * once. The functions must run in that order on the same state, because the rows rely on the
 * fields and the format string prepared at the start.
 */
#include "reports/ColumnarSection.h"

#include "model/reports/PageClass.h"
#include "platform/DocumentFont.h"
#include "platform/PrintDocument.h"
#include "reports/CardFill.h"

#include <cmath>

namespace {

DocumentFont documentFont(const QuickReportFont &font)
{
    DocumentFont f;
    f.name = font.name;
    f.size = font.size;
    f.bold = font.bold;
    f.italic = font.italic;
    f.strikethrough = font.strikethrough;
    f.underline = font.underline;
    f.colour = font.colour;
    return f;
}

// The column's width in twips: inches as they are, percent of the card and
// equal shares of it rounded down. Every field counts for the shares.
float columnWidth(const ReportFieldSettings &field, float cardWidth, int fieldCount)
{
    // On a card 9000 twips wide, 1.5 inches gives 2160, 25 percent gives 2250, and an equal share
    // among four fields gives 2250.
    switch (field.widthKind) {
    case 1:
        return field.width * 1440.0f;
    case 2:
        return std::floor(field.width / 100.0f * cardWidth);
    default:
        return std::floor(cardWidth / float(fieldCount));
    }
}

QString formatEntry(const ReportFieldSettings &field, float width)
{
    // Indexed by hAlign; a value outside 0 to 3 falls back to "<".
    static const char *const horizontal[] = {"<", "^", ">", "="};
    QString entry =
        QLatin1String(field.hAlign >= 0 && field.hAlign <= 3 ? horizontal[field.hAlign] : "<");
    if (field.vAlign == 1)
        entry += u'+';
    else if (field.vAlign == 2)
        entry += u'_';
    if (!field.wrapText)
        entry += u'~';
    if (field.verticalBorders)
        entry += u'!';
    // The marks come before the width: hAlign 2, vAlign 1, no wrapping and 2160 twips give
    // ">+~2160". Seven significant digits keep widths below ten million out of exponent notation.
    return entry + QString::number(double(width), 'g', 7);
}

// Drops the closing "|" for a ";"; an empty text stays empty.
QString closed(QString text)
{
    if (!text.isEmpty())
        text.back() = u';';
    return text;
}

} // namespace

void BeginColumnarSection(PrintDocument &document, const PageClass &page, float cardWidth,
                          ColumnarSectionState &state)
{
    // Where the contents cannot be split, the sections already in the state are used.
    if (const auto sections = SplitQuickReportContents(page.QuickReportContents))
        state.sections = *sections;
    QuickReportContents &d = state.definition;
    ParseQuickReportFlag(state.sections.flag, d.showColumnHeadings);
    ParseQuickReportTitles(state.sections.titles, d.leftTitle, d.centreTitle, d.rightTitle);
    d.pageHeadingFont = ParseQuickReportFont(state.sections.pageHeadingFont);
    d.columnHeadingFont = ParseQuickReportFont(state.sections.columnHeadingFont);
    d.bodyFont = ParseQuickReportFont(state.sections.bodyFont);
    // Emptied first, as a state used again would otherwise keep its old columns and narrow the
    // equal shares.
    d.fields.clear();
    for (const QString &item : state.sections.fields.value_or(QStringList()))
        d.fields.append(ParseReportFieldSettings(item));
    document.setHeaderFont(documentFont(d.pageHeadingFont));

    QString format;
    QString heading;
    for (const ReportFieldSettings &field : std::as_const(d.fields)) {
        format += formatEntry(field, columnWidth(field, cardWidth, int(d.fields.size()))) + u'|';
        heading += (field.heading.isEmpty() ? field.text : field.heading) + u'|';
    }
    state.formatText = closed(format);
    state.headingText = closed(heading);
    // The rows' text opens with the column format, and each row is appended behind it.
    state.rowsText = state.formatText;
    if (d.showColumnHeadings) {
        document.setFont(documentFont(d.columnHeadingFont));
        document.addTable(state.formatText + state.headingText);
    }
    // Set after the heading table, so that the body font is the current one when the rows are
    // added.
    document.setFont(documentFont(d.bodyFont));
}

void AddColumnarRow(PrintDocument &document, const PageClass &page, CardFill &fill,
                    ColumnarSectionState &state)
{
    const QuickReportContents &d = state.definition;
    const QString left = fill.fill(page, d.leftTitle, TagTarget::PlainText);
    const QString centre = fill.fill(page, d.centreTitle, TagTarget::PlainText);
    const QString right = fill.fill(page, d.rightTitle, TagTarget::PlainText);
    // Replaced with every row, so the titles are those filled for the latest card.
    document.setHeaderText(left + u'|' + centre + u'|' + right);
    document.setHeaderFont(documentFont(d.pageHeadingFont));

    QString row;
    // A tag that fails fills to an empty text but still gets its "|", which keeps later cells in
    // their columns.
    for (const ReportFieldSettings &field : std::as_const(d.fields))
        row += fill.fill(page, field.tag, TagTarget::PlainText) + u'|';
    state.rowsText += closed(row);
}

void EndColumnarSection(PrintDocument &document, const ColumnarSectionState &state)
{
    document.addTable(state.rowsText);
}
