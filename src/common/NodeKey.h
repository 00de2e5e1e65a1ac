#pragma once

#include <QString>

// The kinds of navigation-tree nodes. A node's key is a two-letter prefix that
// names its kind (letter case matters) and a record ID; the keys of groups and
// report templates assigned to a team read "prefix, team ID, ':', ID".
namespace NodeType {
inline constexpr int Root = 1;                  // "RR"
inline constexpr int Program = 2;               // "PR"
inline constexpr int Sport = 3;                 // "SP"
inline constexpr int ReportTemplatesFolder = 4; // "wo", a sport's
inline constexpr int TeamsFolder = 5;           // "te", a sport's
inline constexpr int ReportTemplate = 6;        // "WO"
inline constexpr int Team = 7;                  // "TE"
inline constexpr int Athlete = 8;               // "AT"
inline constexpr int LogGroup = 11;             // "LO"
inline constexpr int Book = 12;                 // "BO"
inline constexpr int LogTemplate = 13;          // "SK"
inline constexpr int Sheet = 14;                // "SH"
inline constexpr int LogGroupsFolder = 15;      // "lo", a sport's
inline constexpr int RankingGroupsFolder = 17;  // "ra", a sport's
inline constexpr int RankingGroup = 18;         // "RA"
inline constexpr int RankingTemplate = 19;      // "CO"
inline constexpr int Measure = 20;              // "ME"
inline constexpr int Reading = 21;              // "RE"
inline constexpr int TeamReportTemplate = 23;   // "TW", assigned to a team
inline constexpr int TeamLogGroup = 24;         // "TL", assigned to a team
inline constexpr int TeamRankingGroup = 25;     // "TR", assigned to a team
inline constexpr int TeamReportsFolder = 26;    // "tw", a team's
inline constexpr int TeamLogsFolder = 27;       // "tl", a team's
inline constexpr int TeamRankingsFolder = 28;   // "tr", a team's
inline constexpr int TemplatesFolder = 39;      // "ta", a sport's
inline constexpr int AthletesFolder = 40;       // "aa", a team's
inline constexpr int Unknown = 99;
} // namespace NodeType

// Reads a node key: nodeType gets the kind of its prefix, then id the number
// after the prefix (after the first ':' for the three assigned kinds, 0 when
// there is none). An unknown prefix sets nodeType to NodeType::Unknown and
// leaves id alone. A number part that is not a whole number raises
// NumberedError(TypeMismatch), or NumberedError(Overflow) beyond 32 bits, after
// nodeType has been written.
void ParseNodeKey(const QString &key, int &id, int &nodeType);

// The key of a node or collection member: the prefix followed by the ID in
// decimal ("SH" and 42 make "SH42"). Built in one step: the load makes one for
// every object of a file.
QString MakeNodeKey(const QString &prefix, qint64 id);
