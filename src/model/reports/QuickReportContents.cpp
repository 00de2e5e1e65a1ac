/*
 * Converts a columnar-report definition between its one-line text and QuickReportContents. Reading
 * cuts the text into sections and those into items, then lays the items over default values with
 * one parser for each kind of section. Writing runs the other way and puts out all six sections,
 * also where they hold only defaults. Neither direction escapes anything, so a definition should
 * pass CheckQuickReportContents before it is built; otherwise a separator inside a text shifts
 * everything after it when read.
 */
#include "model/reports/QuickReportContents.h"

#include "model/reports/SheetSettings.h"
#include "model/reports/StoredText.h"

namespace {

constexpr QChar SectionSeparator = u'`';
constexpr QChar ItemSeparator = u'\\';
constexpr int SectionCount = 6;

// Splitting an empty text would give one empty item, not none. Without the test, a definition
// without fields would read back with one nameless field.
QStringList itemsOf(const QString &section)
{
    return section.isEmpty() ? QStringList() : section.split(ItemSeparator);
}

// A word's position is its stored code ("right" is 2), so the order here must match the hAlign and
// vAlign codes and the words BuildReportFieldSettings writes.
const char *const HAlignWords[] = {"left", "center", "right", "justify"};
const char *const VAlignWords[] = {"top", "middle", "bottom"};

// Gives the index of the matching word as the code, or nothing for an unknown word, so that the
// caller can keep the value it has.
template <std::size_t N>
std::optional<qint16> codeOf(const QString &value, const char *const (&words)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value.compare(QLatin1String(words[i]), Qt::CaseInsensitive) == 0)
            return qint16(i);
    }
    return std::nullopt;
}

} // namespace

std::optional<QuickReportSections> SplitQuickReportContents(const QString &contents)
{
    QuickReportSections sections;
    // Returning here keeps all six sections absent; split() would turn the empty text into one
    // empty part, which would count as a present fields section.
    if (contents.isEmpty())
        return sections;
    const QStringList parts = contents.split(SectionSeparator);
    if (parts.size() > SectionCount)
        return std::nullopt;
    // Slots stand in stored order, which the shift below relies on.
    std::optional<QStringList> *const slots[SectionCount] = {&sections.flag,
                                                             &sections.titles,
                                                             &sections.pageHeadingFont,
                                                             &sections.columnHeadingFont,
                                                             &sections.bodyFont,
                                                             &sections.fields};
    // Missing sections are missing from the front.
    const qsizetype first = SectionCount - parts.size();
    // With four parts, first is 2: the parts fill the two heading fonts, the body font and the
    // fields, while flag and titles stay absent. A text without any separator is therefore read as
    // fields alone.
    for (qsizetype i = 0; i < parts.size(); ++i)
        *slots[first + i] = itemsOf(parts.at(i));
    return sections;
}

void ParseQuickReportFlag(const std::optional<QStringList> &list, bool &flag)
{
    if (list && !list->isEmpty())
        flag = StoredText::readFlag(list->first()).value_or(flag);
}

void ParseQuickReportTitles(const std::optional<QStringList> &list, QString &left, QString &centre,
                            QString &right)
{
    if (!list)
        return;
    QString *const titles[] = {&left, &centre, &right};
    for (qsizetype i = 0; i < 3 && i < list->size(); ++i)
        *titles[i] = list->at(i);
}

QuickReportFont ParseQuickReportFont(const std::optional<QStringList> &list)
{
    QuickReportFont font;
    // A blank section arrives as a present, empty list and an absent one as no list; only the
    // blank one gets colour 255. The test has to come before the items are read, because a missing
    // colour item gives 0.
    if (list && list->isEmpty()) {
        font.colour = 255;
        return font;
    }
    if (!list)
        return font;
    // Short lists are allowed: an item past the end reads as an empty text, and the fallback
    // beside each call then applies.
    const auto item = [&](qsizetype i) { return i < list->size() ? list->at(i) : QString(); };
    if (list->size() > 0)
        font.name = list->at(0);
    font.size = StoredText::readNumber(item(1)).value_or(font.size);
    font.bold = StoredText::readFlag(item(2)).value_or(false);
    font.italic = StoredText::readFlag(item(3)).value_or(false);
    font.strikethrough = StoredText::readFlag(item(4)).value_or(false);
    font.underline = StoredText::readFlag(item(5)).value_or(false);
    font.colour = StoredText::readColour(item(6)).value_or(0);
    return font;
}

// The order must match the item positions ParseQuickReportFont reads, from name at 0 to colour at
// 6.
QString BuildQuickReportFont(const QuickReportFont &font)
{
    return QStringList{font.name,
                       StoredText::formatNumber(font.size),
                       StoredText::formatFlag(font.bold),
                       StoredText::formatFlag(font.italic),
                       StoredText::formatFlag(font.strikethrough),
                       StoredText::formatFlag(font.underline),
                       QString::number(font.colour)}
        .join(ItemSeparator);
}

// Writes the text first and then only settings that differ from the defaults, because
// ParseReportFieldSettings starts from those same defaults. A right-aligned, unwrapped field
// "Squat" becomes "Squat; HAlign=Right; NoWrapText".
QString BuildReportFieldSettings(const ReportFieldSettings &field)
{
    QStringList parts{field.text};
    if (!field.heading.isEmpty())
        parts << u"Heading=" + field.heading;
    // Widths below 1 are written without the digit before the point (".5").
    if (field.widthKind == 1)
        parts << u"Width=" + SheetSettings::lengthText(field.width);
    else if (field.widthKind == 2)
        parts << u"Width=" + SheetSettings::lengthText(field.width) + u'%';
    // Left, like top below, is the default and is not written; a code outside the known ones is
    // also left out and so reads back as the default.
    if (field.hAlign == 1)
        parts << QStringLiteral("HAlign=Center");
    else if (field.hAlign == 2)
        parts << QStringLiteral("HAlign=Right");
    else if (field.hAlign == 3)
        parts << QStringLiteral("HAlign=Justify");
    if (field.vAlign == 1)
        parts << QStringLiteral("VAlign=Middle");
    else if (field.vAlign == 2)
        parts << QStringLiteral("VAlign=Bottom");
    if (!field.wrapText)
        parts << QStringLiteral("NoWrapText");
    if (field.verticalBorders)
        parts << QStringLiteral("VerticalBorders");
    if (!field.tag.isEmpty())
        parts << u"Tag=" + field.tag;
    return parts.join(u"; ");
}

ReportFieldSettings ParseReportFieldSettings(const QString &item)
{
    ReportFieldSettings field;
    const QStringList parts = item.split(u';');
    field.text = parts.first().trimmed();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Only the piece between the first and second "=" is kept, so "Tag=a=b" gives the tag "a".
        // Spaces around the whole setting are trimmed but not those next to "=", so "Width =2" has
        // the key "width " and is ignored.
        const QStringList pieces = parts.at(i).trimmed().split(u'=');
        const QString key = pieces.first().toLower();
        const QString value = pieces.size() > 1 ? pieces.at(1) : QString();
        if (key == u"heading") {
            field.heading = value;
        } else if (key == u"width") {
            const bool percent = value.endsWith(u'%');
            const auto number = StoredText::readNumber(percent ? value.chopped(1) : value);
            field.width = number.value_or(0.0f);
            // "25%" loses its sign and gives width 25 of kind 2, and "25" gives kind 1. An
            // unreadable number resets the column to an equal share, even after an earlier valid
            // width.
            field.widthKind = !number ? 0 : percent ? 2 : 1;
        } else if (key == u"halign") {
            field.hAlign = codeOf(value, HAlignWords).value_or(field.hAlign);
        } else if (key == u"valign") {
            field.vAlign = codeOf(value, VAlignWords).value_or(field.vAlign);
        } else if (key == u"nowraptext") {
            field.wrapText = false;
        } else if (key == u"verticalborders") {
            field.verticalBorders = true;
        } else if (key == u"tag") {
            field.tag = value;
        }
    }
    return field;
}

std::optional<QuickReportContents> ReadQuickReportContents(const QString &contents)
{
    const auto sections = SplitQuickReportContents(contents);
    if (!sections)
        return std::nullopt;
    QuickReportContents read;
    ParseQuickReportFlag(sections->flag, read.showColumnHeadings);
    ParseQuickReportTitles(sections->titles, read.leftTitle, read.centreTitle, read.rightTitle);
    read.pageHeadingFont = ParseQuickReportFont(sections->pageHeadingFont);
    read.columnHeadingFont = ParseQuickReportFont(sections->columnHeadingFont);
    read.bodyFont = ParseQuickReportFont(sections->bodyFont);
    // Each item becomes one column, and the order of items is the order of the fields.
    if (sections->fields) {
        for (const QString &item : *sections->fields)
            read.fields.append(ParseReportFieldSettings(item));
    }
    return read;
}

QString BuildQuickReportContents(const QuickReportContents &contents)
{
    QStringList fields;
    for (const ReportFieldSettings &field : contents.fields)
        fields << BuildReportFieldSettings(field);
    return QStringList{
        StoredText::formatFlag(contents.showColumnHeadings),
        QStringList{contents.leftTitle, contents.centreTitle, contents.rightTitle}.join(
            ItemSeparator),
        BuildQuickReportFont(contents.pageHeadingFont),
        BuildQuickReportFont(contents.columnHeadingFont),
        BuildQuickReportFont(contents.bodyFont),
        fields.join(ItemSeparator)}
        .join(SectionSeparator);
}

// Tests the texts in stored order and returns at the first refusal. Numbers, flags and alignment
// codes are not tested, as they are written from fixed forms.
QString CheckQuickReportContents(const QuickReportContents &contents)
{
    const auto holds = [](const QString &text, QStringView reserved) {
        for (const QChar c : reserved) {
            if (text.contains(c))
                return true;
        }
        return false;
    };
    // The three texts go into one arg() call, which replaces all markers in a single pass, so a
    // "%2" typed in a title is shown as it stands.
    const auto refusal = [](const QString &what, const QString &text, const QString &chars) {
        return QStringLiteral("The %1 \"%2\" may not contain %3.").arg(what, text, chars);
    };
    const QString separators = QStringLiteral("the characters ` and \\");
    const QString titles[] = {contents.leftTitle, contents.centreTitle, contents.rightTitle};
    for (const QString &title : titles) {
        if (holds(title, u"`\\"))
            return refusal(QStringLiteral("page heading"), title, separators);
    }
    for (const QuickReportFont *font :
         {&contents.pageHeadingFont, &contents.columnHeadingFont, &contents.bodyFont}) {
        if (holds(font->name, u"`\\"))
            return refusal(QStringLiteral("font name"), font->name, separators);
    }
    const QString fieldChars = QStringLiteral("the characters `, \\ and ;");
    const QString valueChars = QStringLiteral("the characters `, \\, ; and =");
    for (const ReportFieldSettings &field : contents.fields) {
        // A lone field with an empty text and default settings would be written as an empty
        // section and read back as no field at all.
        if (field.text.trimmed().isEmpty())
            return QStringLiteral("Every report field needs a name.");
        if (holds(field.text, u"`\\;"))
            return refusal(QStringLiteral("report field"), field.text, fieldChars);
        // "=" is refused here but allowed in the field's text, because the parser splits the
        // settings at "=" and takes the text whole.
        if (holds(field.heading, u"`\\;="))
            return refusal(QStringLiteral("column heading"), field.heading, valueChars);
        if (holds(field.tag, u"`\\;="))
            return refusal(QStringLiteral("tag"), field.tag, valueChars);
    }
    return {};
}

// The default titles and fonts around the field hold no reserved character, so a message can only
// concern the field itself.
QString CheckReportField(const ReportFieldSettings &field)
{
    QuickReportContents alone;
    alone.fields = {field};
    return CheckQuickReportContents(alone);
}
