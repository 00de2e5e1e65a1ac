/*
 * Keeps the designer's tags whole: a click selects the entire tag around the caret, keys that
 * would break one are swallowed, and the commands insert, replace or delete a tag in one go. The
 * designer's TagSelection carries the state between these steps: textClick records a tag there,
 * recorded() reads it, and a completed delete or edit clears it. The commands change text through
 * placeTag, which picks the rich text box, the grid cell or the value box. For the value box
 * noteValueBoxSelection has to run first, since placeTag restores the selection it saved.
 */
#include "reports/ui/DesignerTags.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/reports/GridContents.h"
#include "model/reports/LogTag.h"
#include "model/reports/LogTagValue.h"
#include "model/reports/PageClass.h"
#include "model/reports/RankingTag.h"
#include "model/reports/TagAtCaret.h"
#include "model/reports/TokenRows.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ui/CellValueBox.h"
#include "reports/ui/TagBuilderRuns.h"
#include "reports/ui/frmExtendedToken.h"
#include "reports/ui/frmLogToken.h"
#include "reports/ui/frmRankingToken.h"
#include "reports/ui/frmWorkout.h"

#include <array>

namespace {

struct Brackets
{
    const char16_t *opener;
    const char16_t *closer;
    const char *name; // as the delete question names the kind
};

// Indexed by the numeric value of Kind, so the rows have to keep its order.
constexpr std::array<Brackets, 3> BracketsOf{
    {{u"[[", u"]]", "log"}, {u"((", u"))", "ranking"}, {u"<<", u">>", "special"}}};

QString enclosed(DesignerTags::Kind kind, const QString &body)
{
    const Brackets &b = BracketsOf[std::size_t(kind)];
    return QString::fromUtf16(b.opener) + body + QString::fromUtf16(b.closer);
}

constexpr int KeyBackspace = 8;
constexpr int KeyTab = 9;
constexpr int KeyDelete = 46;

} // namespace

// ---------------------------------------------------------------- rich text

void DesignerTags::textClick(RichTextBox &box)
{
    TagSelection &tags = m_designer.tagSelection();
    // The old record goes first, so a click outside any tag leaves nothing recorded.
    tags.clearBodies();
    const QString text = box.Text();
    const std::optional<TagAtCaret> tag = FindTagAtCaret(text, box.SelStart());
    if (!tag)
        return;
    // The tag's start counts from 1 and SelStart from 0: a tag starting at character 5 is selected
    // from 4.
    box.setSelStart(tag->start - 1);
    box.setSelLength(tag->length());
    tags.record(*tag, text);
}

void DesignerTags::textKeyDown(RichTextBox &box, int &keyCode)
{
    const int caret = box.SelStart();
    const QString text = box.Text();
    // The position counts from 1, so pairAt(caret) is the character before the caret and the one
    // after it: caret 2 in "a[[b" gives "[[". At the end of the text fewer than two characters
    // come back and match no pair.
    const auto pairAt = [&text](int position) { return QStringView(text).mid(position - 1, 2); };
    const auto isOneOf = [](QStringView pair, std::initializer_list<const char16_t *> pairs) {
        for (const char16_t *p : pairs)
            if (pair == QStringView(p))
                return true;
        return false;
    };
    // These virtual key codes are the paging, End, Home and arrow keys, which only move the caret
    // and so may pass even inside a tag.
    if (keyCode >= 33 && keyCode <= 40)
        return;
    // Within a tag, or between the two characters of a bracket pair, other keys are dropped by
    // setting the code to 0.
    if (caret > 0) {
        if (FindTagAtCaret(text, caret) ||
            isOneOf(pairAt(caret), {u"[[", u"]]", u"((", u"))", u"<<", u">>"})) {
            keyCode = 0;
            return;
        }
    }
    // Backspace right behind a closing pair would remove one bracket and leave a broken tag. The
    // test for caret > 1 keeps the position at 1 or more.
    if (keyCode == KeyBackspace && caret > 1 && isOneOf(pairAt(caret - 1), {u"]]", u"))", u">>"})) {
        keyCode = 0;
        return;
    }
    if (keyCode == KeyDelete) {
        // A recorded tag that is no longer the selection is forgotten, and
        // the key acts on the text as usual.
        if (const std::optional<Recorded> tag = recorded()) {
            if (recordedIsSelected(*tag)) {
                // The key is dropped whatever the answer to the question, so a No leaves the text
                // unchanged.
                deleteTag();
                keyCode = 0;
                return;
            }
            m_designer.tagSelection().clearBodies();
        }
        // The counterpart for Delete: in front of an opening pair it would take the first bracket.
        const QStringView after = pairAt(caret + 1);
        if (isOneOf(after, {u"[[", u"((", u"<<"}))
            keyCode = 0;
        return;
    }
    // The tab goes in as text in place of any selection, and the key is dropped so that it does
    // not act a second time.
    if (keyCode == KeyTab) {
        box.setSelText(QStringLiteral("\t"));
        keyCode = 0;
    }
}

// ---------------------------------------------------------------- recorded tag

std::optional<DesignerTags::Recorded> DesignerTags::recorded() const
{
    const TagSelection &tags = m_designer.tagSelection();
    const std::array<std::pair<Kind, const QString *>, 3> bodies{
        {{Log, &tags.SelectedLogTag},
         {Ranking, &tags.SelectedRankingTag},
         {Special, &tags.SelectedSpecialTag}}};
    // The first body that is not empty wins, in the order log, ranking, special. Its text is
    // rebuilt with brackets so that it can be compared with a selection.
    for (const auto &[kind, body] : bodies)
        if (!body->isEmpty())
            return Recorded{kind, *body, enclosed(kind, *body)};
    return std::nullopt;
}

bool DesignerTags::recordedIsSelected(const Recorded &tag) const
{
    // Compares the record with what is highlighted now in the section's active editor; false means
    // the record is out of date.
    const int section = m_designer.design().CurrentSection;
    const TagSelection &tags = m_designer.tagSelection();
    switch (m_designer.design().slot(section).CardStyle) {
    case PageClass::RichText:
        return m_designer.richTextBox(section)->SelText() == tag.text;
    case PageClass::Grid:
        if (tags.EditingInValueBox)
            return m_designer.cellValueBox()->selectedText() == tag.text;
        if (tags.EditingInCell) {
            const GridEditor *grid = m_designer.grid(section);
            const QModelIndex current = grid->currentIndex();
            // Both positions count from 1 and include their characters; an end not above the start
            // is a bare caret.
            if (!current.isValid() || tags.TagEnd <= tags.TagStart)
                return false;
            const QString cell =
                grid->contents().cell(current.row() + 1, current.column() + 1).text;
            // For "ab[[x]]cd" with positions 3 and 7 this is mid(2, 5), the whole "[[x]]".
            return cell.mid(tags.TagStart - 1, tags.TagEnd - tags.TagStart + 1) == tag.text;
        }
        return false;
    default:
        return false;
    }
}

void DesignerTags::deleteTag()
{
    const std::optional<Recorded> tag = recorded();
    if (!tag)
        return;
    TagSelection &tags = m_designer.tagSelection();
    if (!recordedIsSelected(*tag)) {
        tags.clearBodies();
        return;
    }
    // Saved before the question opens, so that placeTag works on the selection as it stood when
    // the command began.
    noteValueBoxSelection();
    const QString question =
        QStringLiteral("Delete %1 tag %2?")
            .arg(QLatin1String(BracketsOf[std::size_t(tag->kind)].name), tag->text);
    if (Global().prompter().question(QStringLiteral("Delete Tag"), question,
                                     Prompter::Buttons::YesNo, Prompter::Icon::Question,
                                     Prompter::Yes) != Prompter::Yes)
        return;
    // Reached only after Yes; any other answer keeps the record.
    tags.clearBodies();
    // Empty text removes the highlighted tag.
    placeTag(QString(), true);
}

// ---------------------------------------------------------------- placing

void DesignerTags::placeTag(const QString &text, bool edit)
{
    const int section = m_designer.design().CurrentSection;
    TagSelection &tags = m_designer.tagSelection();
    switch (m_designer.design().slot(section).CardStyle) {
    // The box replaces its own selection, and the return skips the address and preview updates at
    // the end.
    case PageClass::RichText:
        m_designer.richTextBox(section)->setSelText(text);
        return;
    case PageClass::Grid:
        break;
    default:
        return;
    }
    GridEditor *grid = m_designer.grid(section);
    const QModelIndex current = grid->currentIndex();
    if (tags.EditingInCell && current.isValid()) {
        const int row = current.row() + 1;
        const int column = current.column() + 1;
        GridCell cell = grid->contents().cell(row, column);
        const QString old = cell.text;
        // A new tag in an empty cell becomes its whole text, without regard to the caret
        // positions.
        if (!edit && old.isEmpty()) {
            cell.text = text;
        } else {
            // Keeps what stands before TagStart and what follows the highlight. With "ab[[x]]cd"
            // and positions 3 and 7, "ab" and "cd" remain around the new text; with a bare caret
            // at 3, rest is 2 and nothing is lost.
            const bool highlighted = tags.TagEnd > tags.TagStart;
            const int rest = highlighted ? tags.TagEnd : tags.TagStart - 1;
            cell.text = old.left(tags.TagStart - 1) + text + old.mid(rest);
        }
        // A changed copy of the cell is put back whole, which preserves its other properties.
        grid->changeContents([&](GridContents &contents) { contents.setCell(row, column, cell); });
        // The tag placed is no longer highlighted: the caret stands after it.
        tags.TagStart = tags.TagEnd = tags.TagStart + int(text.size());
        grid->setFocus();
    } else if (tags.EditingInValueBox && current.isValid()) {
        CellValueBox *box = m_designer.cellValueBox();
        // Restores the saved selection for insert() to replace; with length 0 it only places the
        // caret.
        box->setSelection(m_valueBoxStart, m_valueBoxLength);
        box->insert(text);
        // insert() changes only the box, so the new text has to be written to the model here.
        grid->model()->setData(current, box->text(), Qt::EditRole);
        box->setFocus();
    }
    m_designer.showCellAddress();
    m_designer.RefreshPreview();
}

std::optional<QString> DesignerTags::highlightedBody() const
{
    const int section = m_designer.design().CurrentSection;
    const TagSelection &tags = m_designer.tagSelection();
    const auto inside = [](const QString &selected) -> std::optional<QString> {
        // Two brackets at each end need at least four characters: "[[A]]" yields "A". The brackets
        // are not checked here; editTag compares the result with the recorded body.
        if (selected.size() < 4)
            return std::nullopt;
        return selected.mid(2, selected.size() - 4);
    };
    switch (m_designer.design().slot(section).CardStyle) {
    case PageClass::RichText:
        return inside(m_designer.richTextBox(section)->SelText());
    case PageClass::Grid:
        if (tags.EditingInCell) {
            const GridEditor *grid = m_designer.grid(section);
            const QModelIndex current = grid->currentIndex();
            // The highlight's length less four bracket characters: positions 3 and 7 leave 1. A
            // count of 0 or less means there is no body.
            const int count = tags.TagEnd - tags.TagStart - 3;
            if (!current.isValid() || count <= 0)
                return std::nullopt;
            return grid->contents()
                .cell(current.row() + 1, current.column() + 1)
                .text.mid(tags.TagStart + 1, count);
        }
        if (tags.EditingInValueBox)
            return inside(m_designer.cellValueBox()->selectedText());
        return std::nullopt;
    default:
        // Empty rather than absent, so editTag does not ask for a highlight in sections of other
        // styles.
        return QString();
    }
}

// ---------------------------------------------------------------- commands

void DesignerTags::noteValueBoxSelection()
{
    // Without a selection selectionStart() is -1, so the caret position is taken instead.
    const CellValueBox *box = m_designer.cellValueBox();
    m_valueBoxStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    m_valueBoxLength = int(box->selectedText().size());
}

void DesignerTags::insertTag(Kind kind)
{
    // Has to happen before a builder dialog opens and takes the focus.
    noteValueBoxSelection();
    std::optional<QString> body;
    switch (kind) {
    case Log:
        body = runLogBuilder(QString());
        break;
    case Ranking:
        body = runRankingBuilder(QString(), false);
        break;
    case Special:
        body = runSpecialBuilder(QString());
        break;
    }
    // No body means the builder was left without a result, and the text stays as it is.
    if (body)
        placeTag(enclosed(kind, *body), false);
    const int section = m_designer.design().CurrentSection;
    if (m_designer.design().slot(section).CardStyle == PageClass::RichText)
        m_designer.richTextBox(section)->setFocus();
    else if (GridEditor *grid = m_designer.grid(section))
        grid->setFocus();
}

void DesignerTags::editTag()
{
    const std::optional<QString> highlighted = highlightedBody();
    if (!highlighted) {
        Global().prompter().information(
            QStringLiteral("Edit Tag"),
            QStringLiteral("You must first highlight the tag you want to edit."));
        return;
    }
    if (const std::optional<Recorded> tag = recorded()) {
        // If the highlight is not the recorded tag, nothing is edited and the record stays.
        if (tag->body != *highlighted)
            return;
        noteValueBoxSelection();
        std::optional<QString> body;
        switch (tag->kind) {
        case Log:
            body = runLogBuilder(tag->body);
            break;
        case Ranking:
            body = runRankingBuilder(tag->body, true);
            break;
        case Special:
            body = runSpecialBuilder(tag->body);
            break;
        }
        if (body)
            placeTag(enclosed(tag->kind, *body), true);
        // Cleared after a cancelled builder too, so the next edit needs a newly recorded tag.
        m_designer.tagSelection().clearBodies();
    }
    m_designer.RefreshPreview();
}

// ---------------------------------------------------------------- builders

std::optional<QString> DesignerTags::runLogBuilder(const QString &oldBody)
{
    // The design must have a sport by now, as the pointer is dereferenced unchecked; the ranking
    // builder needs it as well.
    return RunLogTagBuilder(*m_designer.design().Sport, &m_designer, oldBody);
}

std::optional<QString> DesignerTags::runRankingBuilder(const QString &oldBody, bool edit)
{
    return RunRankingTagBuilder(*m_designer.design().Sport, &m_designer, oldBody, edit);
}

std::optional<QString> DesignerTags::runSpecialBuilder(const QString &oldBody)
{
    Database &db = *Global().CurrentDatabase;
    frmExtendedToken builder(db, &m_designer);
    // An existing tag is opened by the ID of its row. If no row matches, the ID is 0 and the
    // dialog is not shown.
    if (!oldBody.isEmpty()) {
        builder.KeyID = TokenRows::idOfTag(db, oldBody);
        if (builder.KeyID == 0)
            return std::nullopt;
    }
    builder.exec();
    // Cancelling, or closing without a chosen row, yields no body, which insertTag and editTag
    // take as no change.
    if (builder.CancelClicked || builder.KeyID <= 0)
        return std::nullopt;
    return builder.TokenTag;
}
