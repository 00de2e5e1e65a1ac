#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The bodies of the tags in a text, in the order they stand, each the text
// between an opener and the first closer after it (possibly empty). Bodies are
// taken as they stand: nothing is trimmed or un-escaped, and an opener inside
// a body opens no nested tag ("[[a[[b]]" gives "a[[b"). An opener without a
// closer after it ends the scan. The whole text is scanned, however long.
QStringList ListTagBodies(const QString &text, QStringView opener, QStringView closer);

// Where the tags of a text stand: from the first character of the opener to
// just after the closer, found the way ListTagBodies finds them.
struct TagSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};
std::vector<TagSpan> FindTagSpans(QStringView text, QStringView opener, QStringView closer);

// Log tags: "[[" body "]]".
QStringList ListLogTags(const QString &text);

// Ranking tags: "((" body "))".
QStringList ListRankingTags(const QString &text);
