#pragma once

#include <QString>

#include <optional>

class QTextCursor;

// The formatting of the selection of a rich text: each value is empty when
// the selected text mixes values; with nothing selected it is the formatting
// that text typed at the caret takes. Setting a value sets it for the whole
// selection, or for the text typed next when nothing is selected. Colours are
// colour numbers (red + 256 * green + 65536 * blue); alignments 0 left,
// 1 right, 2 centre.
namespace RichTextSelection {

std::optional<QString> fontName(const QTextCursor &cursor);
std::optional<double> fontSize(const QTextCursor &cursor);
std::optional<bool> bold(const QTextCursor &cursor);
std::optional<bool> italic(const QTextCursor &cursor);
std::optional<bool> underline(const QTextCursor &cursor);
std::optional<qint64> colour(const QTextCursor &cursor);
std::optional<int> alignment(const QTextCursor &cursor);

void setFontName(QTextCursor &cursor, const QString &name);
void setFontSize(QTextCursor &cursor, double points);
void setBold(QTextCursor &cursor, bool on);
void setItalic(QTextCursor &cursor, bool on);
void setUnderline(QTextCursor &cursor, bool on);
void setColour(QTextCursor &cursor, qint64 colourNumber);
void setAlignment(QTextCursor &cursor, int alignment);

} // namespace RichTextSelection
