#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// The definition of a columnar-report section, stored as one line of text:
// six sections joined by "`" (show-column-headings flag, three page-heading
// titles, page-heading font, column-heading font, body font, fields), the
// items of a section joined by "\". Older definitions lack sections at the
// front. The format has no escapes (see CheckQuickReportContents).

struct QuickReportFont
{
    QString name = QStringLiteral("Times New Roman");
    float size = 10; // points
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    qint64 colour = 0; // colour number

    bool operator==(const QuickReportFont &) const = default;
};

// One column of the report, stored as its text followed by "; "-separated
// settings that differ from their defaults: "Heading=", "Width=" (inches) or
// "Width=" n "%" (of the card width), "HAlign=", "VAlign=", "NoWrapText",
// "VerticalBorders", "Tag=".
struct ReportFieldSettings
{
    QString text;         // the field's name; the heading when none is set
    QString heading;      // empty: none
    float width = 0;      // inches or percent, by widthKind
    qint16 widthKind = 0; // 0 an equal share of the card width, 1 inches, 2 percent
    qint16 hAlign = 0;    // 0 left, 1 center, 2 right, 3 justify
    qint16 vAlign = 0;    // 0 top, 1 middle, 2 bottom
    bool wrapText = true;
    bool verticalBorders = false;
    QString tag; // the tag that fills the column; empty: none

    bool operator==(const ReportFieldSettings &) const = default;
};

// The six sections as lists of items; a section the definition lacks is
// absent, which is not the same as present and empty.
struct QuickReportSections
{
    std::optional<QStringList> flag;
    std::optional<QStringList> titles;
    std::optional<QStringList> pageHeadingFont;
    std::optional<QStringList> columnHeadingFont;
    std::optional<QStringList> bodyFont;
    std::optional<QStringList> fields;
};

// The whole definition; the default is that of a new section: headings shown,
// empty titles, three Times New Roman 10-point black fonts, no fields.
struct QuickReportContents
{
    bool showColumnHeadings = true;
    QString leftTitle;
    QString centreTitle;
    QString rightTitle;
    QuickReportFont pageHeadingFont;
    QuickReportFont columnHeadingFont;
    QuickReportFont bodyFont;
    QList<ReportFieldSettings> fields;

    bool operator==(const QuickReportContents &) const = default;
};

Q_DECLARE_METATYPE(QuickReportContents)

// Cuts a definition into its sections. An empty text gives six absent
// sections; seven or more sections give nothing (the text is not read).
std::optional<QuickReportSections> SplitQuickReportContents(const QString &contents);

// The first item as "True" or "False" (any case); otherwise flag stays.
void ParseQuickReportFlag(const std::optional<QStringList> &list, bool &flag);

// The first three items as left, centre and right title; a missing item
// leaves its title as it was.
void ParseQuickReportTitles(const std::optional<QStringList> &list, QString &left, QString &centre,
                            QString &right);

// A font list (name, size, bold, italic, strikethrough, underline, colour);
// a missing or unreadable item takes its default. A present but empty list
// is the default font in colour 255.
QuickReportFont ParseQuickReportFont(const std::optional<QStringList> &list);

// A font as its seven items joined by "\\".
QString BuildQuickReportFont(const QuickReportFont &font);

QString BuildReportFieldSettings(const ReportFieldSettings &field);

// Keys and alignment values are read without regard to case; an unknown key
// is ignored, a later key wins, and a key without "=" has an empty value.
ReportFieldSettings ParseReportFieldSettings(const QString &item);

// Reads a whole definition, starting from the defaults every time; nothing
// when it has seven or more sections.
std::optional<QuickReportContents> ReadQuickReportContents(const QString &contents);

// Writes all six sections; with no fields the text ends with "`".
QString BuildQuickReportContents(const QuickReportContents &contents);

// Empty when the definition can be stored and read back as it is; otherwise
// a message naming the first text that holds a character the format reserves
// ("`" and "\" anywhere, ";" in a field's text, heading or tag, "=" in a
// heading or tag) or a field without a text.
QString CheckQuickReportContents(const QuickReportContents &contents);
// The same for a definition of this one field.
QString CheckReportField(const ReportFieldSettings &field);
