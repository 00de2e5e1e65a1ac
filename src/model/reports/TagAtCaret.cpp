#include "model/reports/TagAtCaret.h"

#include <array>

namespace {

struct Brackets
{
    TagAtCaret::Kind kind;
    QStringView opener;
    QStringView closer;
};

constexpr std::array<Brackets, 3> Kinds{{{TagAtCaret::Log, u"[[", u"]]"},
                                         {TagAtCaret::Ranking, u"((", u"))"},
                                         {TagAtCaret::Special, u"<<", u">>"}}};

// The two characters at 1-based position i (one at the text's last position).
QStringView pairAt(QStringView text, int i)
{
    return text.mid(i - 1, 2);
}

} // namespace

QString TagAtCaret::body(QStringView text) const
{
    return text.mid(start + 1, closerStart - start - 2).toString();
}

std::optional<TagAtCaret> FindTagAtCaret(QStringView text, int caret)
{
    const int length = int(text.size());
    if (caret < 1 || caret > length)
        return std::nullopt;
    // Leftwards from the pair on both sides of the caret, to the first
    // closer; an opener found on the way is tried against the text right of
    // the caret up to its closer or the next opener of its kind.
    for (int i = caret; i >= 1; --i) {
        const QStringView pair = pairAt(text, i);
        for (const Brackets &b : Kinds)
            if (pair == b.closer)
                return std::nullopt;
        for (const Brackets &b : Kinds) {
            if (pair != b.opener)
                continue;
            for (int j = caret; j <= length - 1; ++j) {
                const QStringView ahead = pairAt(text, j);
                if (ahead == b.closer)
                    return TagAtCaret{b.kind, i, j};
                if (ahead == b.opener)
                    break;
            }
        }
    }
    return std::nullopt;
}

void TagSelection::clearBodies()
{
    SelectedLogTag.clear();
    SelectedRankingTag.clear();
    SelectedSpecialTag.clear();
}

void TagSelection::record(const TagAtCaret &tag, QStringView text)
{
    clearBodies();
    const QString found = tag.body(text);
    switch (tag.kind) {
    case TagAtCaret::Log:
        SelectedLogTag = found;
        break;
    case TagAtCaret::Ranking:
        SelectedRankingTag = found;
        break;
    case TagAtCaret::Special:
        SelectedSpecialTag = found;
        break;
    }
}
