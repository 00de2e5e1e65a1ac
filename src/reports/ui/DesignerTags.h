#pragma once

#include <QString>

#include <optional>

class RichTextBox;
class frmWorkout;

// The designer's tag commands: a click in a rich-text section selects and
// records the tag around the caret, keys that would break a tag are
// discarded, and the recorded tag is deleted or edited through its builder;
// the three Insert commands put a new tag from a builder where the user is
// editing (a rich-text section, a grid cell or the cell value box).
class DesignerTags
{
public:
    explicit DesignerTags(frmWorkout &designer) : m_designer(designer) {}

    void textClick(RichTextBox &box);
    void textKeyDown(RichTextBox &box, int &keyCode);

    enum Kind
    {
        Log,
        Ranking,
        Special
    };
    void insertTag(Kind kind);
    void editTag();
    // Asks before it removes the recorded tag; acts only while that tag is
    // still what is selected.
    void deleteTag();

private:
    // The recorded tag's kind, body and whole text; none recorded: nothing.
    struct Recorded
    {
        Kind kind;
        QString body;
        QString text; // with its brackets
    };
    std::optional<Recorded> recorded() const;
    // Whether the recorded tag is what the current section has selected.
    bool recordedIsSelected(const Recorded &tag) const;
    // Puts a tag text where the user is editing; edit replaces the selected tag.
    void placeTag(const QString &text, bool edit);
    // The text between the highlighted tag's brackets; nothing when none is.
    std::optional<QString> highlightedBody() const;
    // Builds a tag of the kind; the new body, or nothing when cancelled. The
    // preset KeyID 0 starts a new tag.
    std::optional<QString> runLogBuilder(const QString &oldBody);
    std::optional<QString> runRankingBuilder(const QString &oldBody, bool edit);
    std::optional<QString> runSpecialBuilder(const QString &oldBody);

    // Notes where a tag goes in the cell value box, which the builder's
    // window may take from the box while it is shown.
    void noteValueBoxSelection();

    frmWorkout &m_designer;
    int m_valueBoxStart = 0;
    int m_valueBoxLength = 0;
};
