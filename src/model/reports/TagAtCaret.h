#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The report tag that a caret stands inside, in a cell's text, the cell value
// box or a rich-text section: a log tag "[[...]]", a ranking tag "((...))" or
// a special tag "<<...>>". The caret lies inside a tag when it stands after
// the opener's second character and before the closer's first (next to either
// included); between the two characters of an opener or a closer, before an
// opener or after a closer it does not. An opener without its closer holds no
// tag. Positions are 1-based character positions; the caret is the number of
// characters before it.
struct TagAtCaret
{
    enum Kind
    {
        Log,
        Ranking,
        Special
    };

    Kind kind = Log;
    int start = 0;       // the opener's first character
    int closerStart = 0; // the closer's first character

    // The last character of the tag.
    int end() const { return closerStart + 1; }
    int length() const { return closerStart - start + 2; }
    // The text between the brackets.
    QString body(QStringView text) const;
};

// The tag around the caret, when there is one. In text whose brackets nest or
// overlap, the tag nearest the caret on its left is taken.
std::optional<TagAtCaret> FindTagAtCaret(QStringView text, int caret);

// What the last click in a section's editor recorded of a tag, for the tag
// commands: the body of the tag it selected (brackets excluded) in the field
// of its kind, and in a grid section where the commands put a tag into the
// current cell's text and whether the click was in the cell editor or in the
// cell value box.
struct TagSelection
{
    QString SelectedLogTag;
    QString SelectedRankingTag;
    QString SelectedSpecialTag;
    // In the cell's text: the first and last position of the selected tag, or
    // both the position after the caret when no tag is selected.
    int TagStart = 0;
    int TagEnd = 0;
    bool EditingInCell = false;
    bool EditingInValueBox = false;

    void clearBodies();
    // Records the tag's body in the field of its kind, the others emptied.
    void record(const TagAtCaret &tag, QStringView text);
};
