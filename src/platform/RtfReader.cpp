/*
 * Parses RTF in one forward pass and builds a QTextDocument from it. The main loop takes one
 * character at a time and hands braces, control words and plain characters to their own methods. A
 * stack of group states carries the formatting, so a closing brace brings back what held before
 * the group. Characters go to the text, the font table or the colour table according to the
 * destination of the current group; text is buffered while its formatting stays the same and then
 * inserted as one run. Faults are gathered as messages while reading goes on.
 */
#include "platform/RtfReader.h"

#include "common/Cp1252.h"
#include "common/RtfText.h"

#include <QColor>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Limits on what a text may ask for: group depth, letters in a control word and font size. Sizes
// are in half points as in RTF, so the default 24 is 12 points and the largest, 3276, is 1638
// points.
constexpr int MaxDepth = 100;
constexpr int MaxWordLength = 32;
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 3276;

// Where the characters of a group go. Nested groups inherit it, so everything inside a skipped
// group is skipped too.
enum class Destination
{
    Text,
    Skip,
    FontTable,
    ColourTable
};

// Fonts and colours are kept as table numbers and looked up when a run is inserted. Equality
// decides whether a character still belongs to the buffered run.
struct CharProps
{
    int font = -1; // font table number; -1 is the default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;
    int highlight = 0;

    bool operator==(const CharProps &) const = default;
};

// What a brace pair scopes. An opening brace copies the current state and a closing brace drops
// the copy, so changes made inside a group end with it.
struct GroupState
{
    Destination destination = Destination::Text;
    CharProps chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    // How many characters after a Unicode control word are its fallback for older readers and are
    // dropped; set by the uc word.
    int unicodeSkip = 1;
};

// Groups whose contents are never shown.
const QSet<QString> &skippedDestinations()
{
    // Built once on first use. The field instruction is listed but the field result is not, which
    // is why a field shows its result.
    static const QSet<QString> words = {"pict",
                                        "object",
                                        "fldinst",
                                        "stylesheet",
                                        "info",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "annotation",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "filetbl",
                                        "rsidtbl",
                                        "xmlnstbl",
                                        "themedata",
                                        "colorschememapping",
                                        "datastore",
                                        "latentstyles",
                                        "generator",
                                        "pgdsctbl",
                                        "nonshppict",
                                        "shp",
                                        "shpinst",
                                        "bkmkstart",
                                        "bkmkend",
                                        "template",
                                        "xe",
                                        "tc",
                                        "txe",
                                        "atnid",
                                        "atnauthor"};
    return words;
}

using RtfText::hexValue;
using RtfText::isAsciiLetter;

// Reads one text once: read moves the problem list out at the end. The text is held by reference
// and must outlive the parser.
class RtfParser
{
public:
    RtfParser(const QString &rtf, QTextDocument &document)
        : m_text(rtf), m_document(document), m_cursor(&document)
    {}

    RtfReading read()
    {
        m_document.clear();
        // A new cursor puts insertion at the start of the emptied document.
        m_cursor = QTextCursor(&m_document);
        if (!QStringView(m_text).trimmed().startsWith(u"{\\rtf")) {
            m_document.setPlainText(m_text);
            if (!m_text.isEmpty())
                problem(QStringLiteral("The text is not rich text; it is shown as plain text."));
            return std::move(m_reading);
        }
        // Apart from white space the text begins with this brace, so the first step opens the
        // outermost group.
        m_at = m_text.indexOf(u'{');
        while (m_at < m_text.size() && !m_finished)
            step();
        // The last paragraph usually has no closing par word, so its buffered text and alignment
        // are written here.
        endParagraph();
        if (!m_finished)
            problem(QStringLiteral("The text ends before all of its groups are closed."));
        else if (!m_text.mid(m_at).remove(QChar()).trimmed().isEmpty())
            problem(QStringLiteral("Text after the end of the rich text is left out."));
        return std::move(m_reading);
    }

private:
    void step()
    {
        // Each branch moves on by at least one character, so the loop in read comes to an end on
        // any input.
        const QChar c = m_text.at(m_at);
        if (c == u'{') {
            ++m_at;
            openGroup();
        } else if (c == u'}') {
            ++m_at;
            closeGroup();
        } else if (c == u'\\') {
            ++m_at;
            readControl();
        } else {
            ++m_at;
            // Raw line breaks only lay out the RTF source; paragraphs come from control words.
            if (c != u'\r' && c != u'\n')
                character(c);
        }
    }

    GroupState &state() { return m_stack.back(); }

    void openGroup()
    {
        // A brace ends the fallback characters still awaited after a Unicode control word, so text
        // beyond the brace is not swallowed.
        m_skipFallback = 0;
        // The outermost group counts, so 100 groups can be open and the next one is passed over
        // whole.
        if (m_stack.size() >= MaxDepth) {
            problem(QStringLiteral("Groups nested too deeply are left out."));
            skipGroupBody();
            return;
        }
        m_stack.push_back(m_stack.empty() ? GroupState() : m_stack.back());
    }

    void closeGroup()
    {
        m_skipFallback = 0;
        if (m_stack.empty()) {
            problem(QStringLiteral("A closing brace closes no group."));
            return;
        }
        const Destination closed = state().destination;
        // When the outermost group closes the stack is empty, yet endParagraph still needs the
        // final alignment and character format, so they are kept here.
        m_lastState = state();
        m_stack.pop_back();
        // Stores a font name that lacks its closing semicolon. After a semicolon the name is
        // already empty and nothing happens. A starred group inside a font entry has the Skip
        // destination and so does not end the name.
        if (closed == Destination::FontTable)
            storeFont();
        if (m_stack.empty())
            m_finished = true;
    }

    // Passes over the rest of a group that is not read, up to its closing
    // brace, without keeping any state per level.
    void skipGroupBody()
    {
        int open = 1;
        while (m_at < m_text.size() && open > 0) {
            const QChar c = m_text.at(m_at++);
            // The character after a backslash is passed over unseen, so escaped braces do not
            // change the count.
            if (c == u'\\')
                ++m_at;
            else if (c == u'{')
                ++open;
            else if (c == u'}')
                --open;
        }
        // A backslash at the very end moves the position one past the text, so it is brought back.
        m_at = std::min(m_at, m_text.size());
    }

    // Reads a control word as letters, an optional minus sign, digits and one optional space that
    // belongs to the word. In "\fs28 Text" the word is fs, the parameter 28, and the text begins
    // at T. A backslash before anything but a letter goes to controlSymbol.
    void readControl()
    {
        if (m_at >= m_text.size()) {
            problem(QStringLiteral("The text ends in a backslash."));
            return;
        }
        const QChar first = m_text.at(m_at);
        if (!isAsciiLetter(first)) {
            ++m_at;
            controlSymbol(first);
            return;
        }
        const qsizetype wordStart = m_at;
        while (m_at < m_text.size() && isAsciiLetter(m_text.at(m_at)))
            ++m_at;
        const qsizetype wordLength = m_at - wordStart;
        const QString word = m_text.mid(wordStart, std::min<qsizetype>(wordLength, MaxWordLength));
        bool negative = false;
        if (m_at < m_text.size() && m_text.at(m_at) == u'-') {
            negative = true;
            ++m_at;
        }
        bool hasParameter = false;
        qint64 value = 0;
        // isDigit also accepts digits of other scripts, hence the second test for ASCII.
        while (m_at < m_text.size() && m_text.at(m_at).isDigit() &&
               m_text.at(m_at).unicode() < 0x80) {
            hasParameter = true;
            // The cap at 2 to the power 40 keeps a long row of digits from overflowing; the clamp
            // below then brings the value into the range of int.
            value =
                std::min<qint64>(value * 10 + (m_text.at(m_at).unicode() - u'0'), qint64(1) << 40);
            ++m_at;
        }
        if (m_at < m_text.size() && m_text.at(m_at) == u' ')
            ++m_at;
        const int parameter =
            int(std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647));
        // Tested only after the whole word and its parameter have been consumed, so none of it
        // turns up as text.
        if (wordLength > MaxWordLength) {
            problem(QStringLiteral("An over-long control word is left out."));
            return;
        }
        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(QChar symbol)
    {
        // Backslash, tilde and underscore stand for a literal backslash, a no-break space and a
        // non-breaking hyphen. Symbols not listed print nothing.
        switch (symbol.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            character(symbol);
            break;
        case u'~':
            character(QChar(0x00A0));
            break;
        case u'_':
            character(QChar(0x2011));
            break;
        case u'*':
            // A star marks a destination that readers may ignore if they do not know it. Here the
            // group is skipped whatever word follows.
            if (!m_stack.empty())
                state().destination = Destination::Skip;
            break;
        case u'\'':
            hexCharacter();
            break;
        case u'\r':
        // A backslash before a line break means the same as the par word.
        case u'\n':
            paragraph(false);
            break;
        default:
            break;
        }
    }

    // Two hexadecimal digits give one code page 1252 byte: e9 is 14 * 16 + 9 = 233, an e with
    // acute accent. If a digit is missing or wrong, the position stays put and what follows is
    // read as ordinary text.
    void hexCharacter()
    {
        const int high = m_at < m_text.size() ? hexValue(m_text.at(m_at)) : -1;
        const int low = m_at + 1 < m_text.size() ? hexValue(m_text.at(m_at + 1)) : -1;
        if (high < 0 || low < 0) {
            problem(QStringLiteral("A character given in hexadecimal is damaged."));
            return;
        }
        m_at += 2;
        character(Cp1252::toUnicode(static_cast<unsigned char>(high * 16 + low)));
    }

    void controlWord(const QString &word, bool hasParameter, int parameter)
    {
        if (m_stack.empty())
            return;
        GroupState &group = state();
        // A toggle word without a parameter switches on: \b and \b1 start bold, \b0 ends it.
        const bool on = !hasParameter || parameter != 0;
        // Must come before the Skip test: binary data mostly stand inside skipped pictures, and
        // their bytes could look like braces or backslashes.
        if (word == u"bin") {
            skipBinary(parameter);
        } else if (group.destination == Destination::Skip) {
            return;
        } else if (skippedDestinations().contains(word)) {
            group.destination = Destination::Skip;
        } else if (word == u"fonttbl") {
            group.destination = Destination::FontTable;
        } else if (word == u"colortbl") {
            group.destination = Destination::ColourTable;
        } else if (word == u"deff") {
            m_defaultFont = parameter;
        } else if (word == u"f") {
            // Inside the font table the word names the entry being defined; elsewhere it picks the
            // font of the text.
            if (group.destination == Destination::FontTable) {
                m_fontNumber = parameter;
                m_fontName.clear();
            } else {
                group.chars.font = parameter;
            }
        } else if (word == u"red" || word == u"green" || word == u"blue") {
            const int component = std::clamp(parameter, 0, 255);
            if (word == u"red")
                m_red = component;
            else if (word == u"green")
                m_green = component;
            else
                m_blue = component;
            // Tells an entry that gives black from an empty one, which stands for no colour.
            m_colourGiven = true;
        } else if (word == u"u") {
            m_skipFallback = 0;
            // RTF writes these numbers as signed 16-bit values, so -3913 means 65536 - 3913 =
            // 61623. Values that still do not fit in 16 bits become the replacement character.
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            character(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code))
                                                  : QChar(QChar::ReplacementCharacter));
            m_skipFallback = group.unicodeSkip;
        } else if (word == u"uc") {
            group.unicodeSkip = std::clamp(parameter, 0, 16);
        } else if (word == u"fs") {
            if (hasParameter && parameter > 0 && parameter <= MaxHalfPoints)
                group.chars.halfPoints = parameter;
            else
                problem(QStringLiteral("A font size out of range is left out."));
        } else if (word == u"b") {
            group.chars.bold = on;
        } else if (word == u"i") {
            group.chars.italic = on;
        } else if (word == u"ul" || word == u"uld" || word == u"uldb" || word == u"ulw" ||
                   word == u"ulth" || word == u"uldash") {
            group.chars.underline = on;
        } else if (word == u"ulnone") {
            group.chars.underline = false;
        } else if (word == u"strike") {
            group.chars.strike = on;
        } else if (word == u"cf") {
            group.chars.colour = parameter;
        } else if (word == u"highlight") {
            group.chars.highlight = parameter;
        } else if (word == u"plain") {
            // Back to the default font and 12 points with all effects off; paragraph alignment is
            // untouched.
            group.chars = CharProps();
        } else if (word == u"pard") {
            group.alignment = Qt::AlignLeft;
        } else if (word == u"ql") {
            group.alignment = Qt::AlignLeft;
        } else if (word == u"qc") {
            group.alignment = Qt::AlignHCenter;
        } else if (word == u"qr") {
            group.alignment = Qt::AlignRight;
        } else if (word == u"qj") {
            group.alignment = Qt::AlignJustify;
        } else if (word == u"par" || word == u"sect") {
            paragraph(false);
        } else if (word == u"page") {
            paragraph(true);
        } else if (word == u"line") {
            character(QChar(QChar::LineSeparator));
        } else if (word == u"tab") {
            character(u'\t');
        } else if (word == u"emdash") {
            character(QChar(0x2014));
        } else if (word == u"endash") {
            character(QChar(0x2013));
        } else if (word == u"lquote") {
            character(QChar(0x2018));
        } else if (word == u"rquote") {
            character(QChar(0x2019));
        } else if (word == u"ldblquote") {
            character(QChar(0x201C));
        } else if (word == u"rdblquote") {
            character(QChar(0x201D));
        } else if (word == u"bullet") {
            character(QChar(0x2022));
        }
    }

    // Binary data are passed over whatever group they stand in.
    void skipBinary(int length)
    {
        const qsizetype left = m_text.size() - m_at;
        // Compares with what is left before moving, so the position never passes the end. Jumping
        // to the end also leaves the groups open, which read then reports.
        if (length < 0 || length > left) {
            problem(QStringLiteral("Binary data run past the end of the text."));
            m_at = m_text.size();
            return;
        }
        m_at += length;
    }

    // The single gate for literal, escaped and named characters alike, so each of them counts as
    // one fallback character.
    void character(QChar c)
    {
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        if (m_stack.empty())
            return;
        switch (state().destination) {
        case Destination::Text:
            // The buffer is flushed under its old formatting before a character with different
            // formatting joins it.
            if (state().chars != m_pendingProps && !m_pending.isEmpty())
                flush();
            m_pendingProps = state().chars;
            m_pending += c;
            break;
        case Destination::FontTable:
            if (c == u';')
                storeFont();
            else
                m_fontName += c;
            break;
        case Destination::ColourTable:
            if (c == u';') {
                // Every semicolon closes an entry, even an empty one, so that later entries keep
                // their numbers. An invalid colour marks the empty ones.
                m_colours.push_back(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colourGiven = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void storeFont()
    {
        const QString name = m_fontName.trimmed();
        // An empty name must not replace one already stored, as this is called at both the
        // semicolon and the closing brace.
        if (!name.isEmpty())
            m_fonts[m_fontNumber] = name;
        m_fontName.clear();
    }

    QColor colourAt(int index) const
    {
        // Index 0 is the automatic colour. It and numbers outside the table give an invalid
        // colour, and charFormat then sets none.
        return index > 0 && std::size_t(index) < m_colours.size() ? m_colours[index] : QColor();
    }

    QTextCharFormat charFormat(const CharProps &props) const
    {
        QTextCharFormat format;
        const auto font = m_fonts.find(props.font < 0 ? m_defaultFont : props.font);
        // A font number missing from the table leaves the family unset, so the document's default
        // font applies.
        if (font != m_fonts.end())
            format.setFontFamilies(QStringList{font->second});
        format.setFontPointSize(props.halfPoints / 2.0);
        format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(props.italic);
        format.setFontUnderline(props.underline);
        format.setFontStrikeOut(props.strike);
        if (const QColor colour = colourAt(props.colour); colour.isValid())
            format.setForeground(colour);
        if (const QColor colour = colourAt(props.highlight); colour.isValid())
            format.setBackground(colour);
        return format;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, charFormat(m_pendingProps));
        m_pending.clear();
        m_blockHasText = true;
    }

    // Ends the paragraph being read with the alignment in force; an empty
    // paragraph keeps the character format in force, so it is written again.
    void endParagraph()
    {
        flush();
        // At the end of a complete text the stack is empty and the state of the last closed group
        // stands in.
        const GroupState current = m_stack.empty() ? m_lastState : state();
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(current.alignment);
        m_cursor.setBlockFormat(block);
        if (!m_blockHasText)
            m_cursor.setBlockCharFormat(charFormat(current.chars));
    }

    void paragraph(bool newPage)
    {
        // A line break symbol can also arrive in a skipped group or a table, where it must not
        // start a paragraph.
        if (m_stack.empty() || state().destination != Destination::Text)
            return;
        m_skipFallback = 0;
        endParagraph();
        // A fresh format keeps the new paragraph from inheriting the page break of the one before.
        // Its alignment is set when it ends, since a later control word may still change it.
        QTextBlockFormat next;
        if (newPage)
            next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.insertBlock(next, charFormat(state().chars));
        m_blockHasText = false;
    }

    void problem(const QString &text)
    {
        if (!m_reading.problems.contains(text))
            m_reading.problems.append(text);
    }

    const QString &m_text;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    RtfReading m_reading;
    qsizetype m_at = 0;
    bool m_finished = false;
    // Open groups, the innermost last; empty before the first brace and after the last.
    std::vector<GroupState> m_stack;
    GroupState m_lastState;
    int m_skipFallback = 0;

    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = 0;
    QString m_fontName;

    std::vector<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;

    QString m_pending;
    // The formatting the buffered characters were read under, which may differ from the current
    // group's by the time they are flushed.
    CharProps m_pendingProps;
    bool m_blockHasText = false;
};

} // namespace

RtfReading ReadRtf(const QString &rtf, QTextDocument &document)
{
    return RtfParser(rtf, document).read();
}
