/*
 * One forward scan, FindTagSpans, finds where tags stand, and the listing functions cut the bodies
 * out of its spans.
 */
#include "model/reports/TagList.h"

std::vector<TagSpan> FindTagSpans(QStringView text, QStringView opener, QStringView closer)
{
    std::vector<TagSpan> spans;
    // With both markers empty, each search would match at from itself and the loop would never
    // advance.
    if (opener.isEmpty() || closer.isEmpty())
        return spans;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(opener, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(closer, open + opener.size());
        if (close < 0)
            break;
        from = close + closer.size();
        spans.push_back({open, from});
    }
    return spans;
}

QStringList ListTagBodies(const QString &text, QStringView opener, QStringView closer)
{
    QStringList bodies;
    for (const TagSpan &span : FindTagSpans(text, opener, closer)) {
        // Spans include the brackets: "a[[b]]" gives start 1 and end 6, so the body starts at 3
        // and is 6 - 2 - 3 = 1 character long.
        const qsizetype bodyStart = span.start + opener.size();
        bodies.append(text.mid(bodyStart, span.end - closer.size() - bodyStart));
    }
    return bodies;
}

QStringList ListLogTags(const QString &text)
{
    return ListTagBodies(text, u"[[", u"]]");
}

QStringList ListRankingTags(const QString &text)
{
    return ListTagBodies(text, u"((", u"))");
}
