/*
 * Writes a QTextDocument as RTF. Paragraphs are written first, and each run enters its font and
 * colours into the tables as it is formatted; the header with the finished tables is then put in
 * front of the body. Each run starts from a full reset, so it states all of its own formatting.
 * Changes of formatting that would fall inside a tag in the text are put off to the tag's end,
 * which keeps the tag in one piece.
 */
#include "platform/RtfWriter.h"

#include "common/RtfText.h"
#include "model/reports/TagList.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <vector>

namespace {

// Numbers of the fonts and colours in the order they are first used.
class Tables
{
public:
    int font(const QString &family) { return indexOf(m_fonts, family); }

    // Colour 0 is the automatic colour.
    int colour(const QColor &colour) { return indexOf(m_colours, colour.rgb()) + 1; }

    // To be called after the body is written, since the entries are collected while runs are
    // formatted.
    QString text() const
    {
        QString out = QStringLiteral("{\\fonttbl");
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            QString name = m_fonts[i];
            // A semicolon ends the entry in the font table, so it cannot be part of the name.
            name.remove(u';');
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(EscapeRtfText(name));
        }
        // The lone semicolon is the empty entry for colour 0. The first stored colour therefore
        // has number 1, which is why colour adds one to the index.
        out += QStringLiteral("}\n{\\colortbl ;");
        for (const QRgb rgb : m_colours)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(qRed(rgb))
                       .arg(qGreen(rgb))
                       .arg(qBlue(rgb));
        out += QStringLiteral("}\n");
        return out;
    }

private:
    // Entries are only appended, so a number already written into the body stays valid.
    template <typename T> static int indexOf(std::vector<T> &list, const T &value)
    {
        const auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end())
            return int(it - list.begin());
        list.push_back(value);
        return int(list.size() - 1);
    }

    std::vector<QString> m_fonts;
    std::vector<QRgb> m_colours;
};

class Writer
{
public:
    explicit Writer(const QTextDocument &document) : m_document(document)
    {
        // Entered first so that the default font gets number 0, the one \deff0 in the header
        // refers to.
        m_tables.font(defaultFamily());
    }

    QString write()
    {
        QString body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // The break goes between paragraphs, not after the last: three paragraphs give two
            // breaks, and no empty paragraph appears at the end when the text is read back.
            if (block != m_document.begin())
                body += block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore
                            ? u"\\page\n"
                            : u"\\par\n";
            body += paragraph(block);
        }
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n") + m_tables.text() + body +
               QStringLiteral("}\n");
    }

private:
    QString defaultFamily() const { return m_document.defaultFont().family(); }

    QString runStart(const QTextCharFormat &format)
    {
        const QStringList families = format.fontFamilies().toStringList();
        QString family = families.isEmpty() ? QString() : families.first();
        if (family.isEmpty())
            family = defaultFamily();
        qreal points = format.hasProperty(QTextFormat::FontPointSize)
                           ? format.fontPointSize()
                           : m_document.defaultFont().pointSizeF();
        // A default font sized in pixels has a point size of -1, so 12 points are used.
        if (points <= 0)
            points = 12;
        // \plain clears the formatting of the run before, so only effects that are on need a word.
        // Sizes are in half points: 10.5 becomes \fs21.
        QString out = QStringLiteral("\\plain\\f%1\\fs%2")
                          .arg(m_tables.font(family))
                          .arg(std::clamp(qRound(points * 2), 1, 3276));
        if (format.fontWeight() >= QFont::DemiBold)
            out += u"\\b";
        if (format.fontItalic())
            out += u"\\i";
        if (format.fontUnderline())
            out += u"\\ul";
        if (format.fontStrikeOut())
            out += u"\\strike";
        if (format.foreground().style() != Qt::NoBrush)
            out += QStringLiteral("\\cf%1").arg(m_tables.colour(format.foreground().color()));
        if (format.background().style() != Qt::NoBrush)
            out +=
                QStringLiteral("\\highlight%1").arg(m_tables.colour(format.background().color()));
        // The space ends the last control word; without it a text beginning with a digit would be
        // read as part of the parameter.
        return out + u' ';
    }

    static QString alignmentWord(Qt::Alignment alignment)
    {
        if (alignment & Qt::AlignHCenter)
            return QStringLiteral("\\qc");
        if (alignment & Qt::AlignJustify)
            return QStringLiteral("\\qj");
        if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
            return QStringLiteral("\\qr");
        return QStringLiteral("\\ql");
    }

    // Whether a change of formatting at the position would fall inside a tag.
    static bool insideTag(const std::vector<TagSpan> &tags, qsizetype position)
    {
        // Both ends are excluded: for a tag from 3 to 9, a change at 3 or 9 is allowed and one at
        // 4 to 8 is not.
        return std::any_of(tags.begin(), tags.end(), [position](const TagSpan &tag) {
            return tag.start < position && position < tag.end;
        });
    }

    QString paragraph(const QTextBlock &block)
    {
        QString out = u"\\pard" + alignmentWord(block.blockFormat().alignment());
        const QString text = block.text();
        std::vector<TagSpan> tags;
        for (const auto &[opener, closer] : {std::pair{u"[[", u"]]"}, std::pair{u"((", u"))"},
                                             std::pair{u"<<", u">>"}, std::pair{u"[", u"]"}}) {
            // Searched in the text of the whole paragraph, because a tag may be split over several
            // fragments.
            const auto found = FindTagSpans(text, opener, closer);
            tags.insert(tags.end(), found.begin(), found.end());
        }
        QString current;
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            const qsizetype position = fragment.position() - block.position();
            const QString text = fragment.text();
            // Also enters the font and colours into the tables, even if the result is not written
            // below.
            const QString start = runStart(fragment.charFormat());
            // A fragment that begins inside a tag keeps the tag's formatting up
            // to the tag's end and takes its own after it.
            std::vector<qsizetype> breaks{0};
            for (const TagSpan &tag : tags) {
                // With a tag from 2 to 8 and a bold fragment from 5 to 12, the breaks are 0, 3 and
                // 7. The part from 5 to 8 keeps the earlier formatting and bold begins at 8.
                if (tag.end > position && tag.end < position + text.size())
                    breaks.push_back(tag.end - position);
            }
            std::sort(breaks.begin(), breaks.end());
            breaks.push_back(text.size());
            for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
                if (start != current && !insideTag(tags, position + breaks[i])) {
                    out += start;
                    current = start;
                }
                out += EscapeRtfText(QStringView(text).mid(breaks[i], breaks[i + 1] - breaks[i]));
            }
            empty = false;
        }
        // An empty paragraph has no fragment to carry its font and size, so its block's character
        // format is written for it.
        if (empty)
            out += runStart(block.charFormat());
        return out;
    }

    const QTextDocument &m_document;
    Tables m_tables;
};

} // namespace

// A new Writer for each call starts the font and colour numbers afresh.
QString WriteRtf(const QTextDocument &document)
{
    return Writer(document).write();
}
