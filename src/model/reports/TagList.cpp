#include "model/reports/TagList.h"

QStringList ListTagBodies(const QString &text, QStringView opener, QStringView closer)
{
    QStringList bodies;
    if (opener.isEmpty() || closer.isEmpty())
        return bodies;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(opener, from);
        if (open < 0)
            break;
        const qsizetype bodyStart = open + opener.size();
        const qsizetype close = text.indexOf(closer, bodyStart);
        if (close < 0)
            break;
        bodies.append(text.mid(bodyStart, close - bodyStart));
        from = close + closer.size();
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
