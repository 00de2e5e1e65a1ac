/*
 * Reads and changes the formatting of what a QTextCursor selects. The character getters pass a
 * small function to one shared template, which walks the text fragments touching the selection and
 * compares their values; alignment does the same over whole paragraphs. An empty optional means
 * that the values differ. The setters build a format holding a single property and merge it
 * through the caller's cursor, so the other formatting in the selection stays as it was.
 */
#include "platform/RichTextSelection.h"

#include "platform/ColourNumberToQColor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace RichTextSelection {

namespace {

// The value common to every run of text in the selection, or empty when the
// runs differ. A selection of paragraph ends alone has the caret's value.
template <typename T, typename Value>
std::optional<T> common(const QTextCursor &cursor, Value value)
{
    const QTextDocument &document = *cursor.document();
    if (!cursor.hasSelection())
        return value(cursor.charFormat(), document);
    // Start and end are document positions with the end exclusive, whichever way the selection was
    // dragged.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<T> found;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Skips fragments that merely touch the selection. With 5 to 8 selected, a fragment at
            // 0 of length 5 ends at 5 and does not count, nor does one that begins at 8.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const T here = value(fragment.charFormat(), document);
            if (found && *found != here)
                return std::nullopt;
            found = here;
        }
    }
    // Nothing is found when the selection covers no fragment, for example just the break between
    // two empty paragraphs.
    return found ? found : value(cursor.charFormat(), document);
}

// Justified and left-aligned paragraphs both give 0, so a selection mixing the two counts as
// uniform.
int alignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignRight)
        return 1;
    return 0;
}

} // namespace

std::optional<QString> fontName(const QTextCursor &cursor)
{
    return common<QString>(cursor, [](const QTextCharFormat &format, const QTextDocument &doc) {
        // A run without a family of its own shows in the document's default font, so that name is
        // reported and compares equal to a run that names the same family explicitly.
        const QStringList families = format.fontFamilies().toStringList();
        return families.isEmpty() || families.first().isEmpty() ? doc.defaultFont().family()
                                                                : families.first();
    });
}

std::optional<double> fontSize(const QTextCursor &cursor)
{
    return common<double>(cursor, [](const QTextCharFormat &format, const QTextDocument &doc) {
        // An unset size would read as 0, so the property is tested before its value is used.
        return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                              : doc.defaultFont().pointSizeF();
    });
}

std::optional<bool> bold(const QTextCursor &cursor)
{
    return common<bool>(cursor, [](const QTextCharFormat &format, const QTextDocument &) {
        // Weights from DemiBold up count as bold, although setBold writes just Bold or Normal.
        return format.fontWeight() >= QFont::DemiBold;
    });
}

std::optional<bool> italic(const QTextCursor &cursor)
{
    return common<bool>(cursor, [](const QTextCharFormat &format, const QTextDocument &) {
        return format.fontItalic();
    });
}

std::optional<bool> underline(const QTextCursor &cursor)
{
    return common<bool>(cursor, [](const QTextCharFormat &format, const QTextDocument &) {
        return format.fontUnderline();
    });
}

std::optional<qint64> colour(const QTextCursor &cursor)
{
    return common<qint64>(cursor, [](const QTextCharFormat &format, const QTextDocument &) {
        // A run without a foreground brush reports 0, the same number as explicit black.
        if (format.foreground().style() == Qt::NoBrush)
            return qint64(0);
        const QColor colour = format.foreground().color();
        // Red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
        return qint64(colour.red()) + 256 * qint64(colour.green()) + 65536 * qint64(colour.blue());
    });
}

std::optional<int> alignment(const QTextCursor &cursor)
{
    const QTextDocument &document = *cursor.document();
    // The paragraph holding the end of the selection is included even if the selection stops at
    // its very start. Without a selection, first and last are the same paragraph and the loop runs
    // once.
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    std::optional<int> found;
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        const int here = alignmentCode(block.blockFormat().alignment());
        if (found && *found != here)
            return std::nullopt;
        found = here;
        if (block == last)
            break;
    }
    return found;
}

void setFontName(QTextCursor &cursor, const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    cursor.mergeCharFormat(format);
}

void setFontSize(QTextCursor &cursor, double points)
{
    // Qt accepts only point sizes above zero, so others leave the selection unchanged.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    cursor.mergeCharFormat(format);
}

void setBold(QTextCursor &cursor, bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

void setItalic(QTextCursor &cursor, bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    cursor.mergeCharFormat(format);
}

void setUnderline(QTextCursor &cursor, bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    cursor.mergeCharFormat(format);
}

void setColour(QTextCursor &cursor, qint64 colourNumber)
{
    QTextCharFormat format;
    format.setForeground(ColourNumberToQColor(colourNumber, QPalette()));
    cursor.mergeCharFormat(format);
}

void setAlignment(QTextCursor &cursor, int alignment)
{
    // Works on the paragraphs the selection touches, not on its characters. Codes other than 1 and
    // 2 give left.
    QTextBlockFormat format;
    format.setAlignment(alignment == 1   ? Qt::AlignRight
                        : alignment == 2 ? Qt::AlignHCenter
                                         : Qt::AlignLeft);
    cursor.mergeBlockFormat(format);
}

} // namespace RichTextSelection
