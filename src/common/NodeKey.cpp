/*
 * Translates between node keys and their kind and ID. ParseNodeKey looks the prefix up in a table
 * and then chooses where the number starts, while MakeNodeKey joins a given prefix and ID without
 * checking the prefix against that table.
 */
#include "common/NodeKey.h"

#include "common/NumberedError.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

struct Prefix
{
    const char *text;
    int nodeType;
};

constexpr Prefix Prefixes[] = {
    {"RR", NodeType::Root},
    {"PR", NodeType::Program},
    {"SP", NodeType::Sport},
    {"ta", NodeType::TemplatesFolder},
    {"wo", NodeType::ReportTemplatesFolder},
    {"WO", NodeType::ReportTemplate},
    {"lo", NodeType::LogGroupsFolder},
    {"LO", NodeType::LogGroup},
    {"SK", NodeType::LogTemplate},
    {"BO", NodeType::Book},
    {"SH", NodeType::Sheet},
    {"ra", NodeType::RankingGroupsFolder},
    {"RA", NodeType::RankingGroup},
    {"CO", NodeType::RankingTemplate},
    {"ME", NodeType::Measure},
    {"RE", NodeType::Reading},
    {"te", NodeType::TeamsFolder},
    {"TE", NodeType::Team},
    {"AT", NodeType::Athlete},
    {"TW", NodeType::TeamReportTemplate},
    {"TL", NodeType::TeamLogGroup},
    {"TR", NodeType::TeamRankingGroup},
    {"tw", NodeType::TeamReportsFolder},
    {"tl", NodeType::TeamLogsFolder},
    {"tr", NodeType::TeamRankingsFolder},
    {"aa", NodeType::AthletesFolder},
};

// The comparison is case-sensitive, which keeps pairs such as "te" and "TE" apart.
int nodeTypeOf(const QString &prefix)
{
    for (const Prefix &p : Prefixes)
        if (prefix == QLatin1String(p.text))
            return p.nodeType;
    return NodeType::Unknown;
}

// Blanks around the number are accepted, but an empty text is a type mismatch.
int idFrom(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw RuntimeErrors::make(RuntimeErrors::TypeMismatch, QStringLiteral("ParseNodeKey"));
    // Parsing in 64 bits first lets a number that is merely too large for int be told apart from
    // text that is no number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RuntimeErrors::make(RuntimeErrors::Overflow, QStringLiteral("ParseNodeKey"));
    return int(value);
}

} // namespace

void ParseNodeKey(const QString &key, int &id, int &nodeType)
{
    nodeType = nodeTypeOf(key.left(2));
    switch (nodeType) {
    case NodeType::Unknown:
        return;
    case NodeType::TeamReportTemplate:
    case NodeType::TeamLogGroup:
    case NodeType::TeamRankingGroup: {
        // "TW12:345" gives 345, the ID after the colon; the team's 12 is not returned.
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        id = colon < 0 ? 0 : idFrom(key.mid(colon + 1));
        return;
    }
    // The other known prefixes need a number, so a bare "RR" raises an error.
    default:
        id = idFrom(key.mid(2));
        return;
    }
}

QString MakeNodeKey(const QString &prefix, qint64 id)
{
    // Digits are written from the back of a small buffer.
    char16_t digits[24];
    qsizetype first = std::size(digits);
    // Negating as unsigned keeps the lowest qint64 value, which has no positive counterpart, from
    // overflowing.
    quint64 rest = id < 0 ? 0 - quint64(id) : quint64(id);
    // The body runs at least once, so that ID 0 still yields the digit "0".
    do {
        digits[--first] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (id < 0)
        digits[--first] = u'-';
    const qsizetype count = qsizetype(std::size(digits)) - first;
    // The size is exact and the characters start uninitialized, so the two copies below must fill
    // all of them.
    QString key(prefix.size() + count, Qt::Uninitialized);
    QChar *out = key.data();
    std::copy(prefix.cbegin(), prefix.cend(), out);
    std::copy(digits + first, digits + std::size(digits), out + prefix.size());
    return key;
}
