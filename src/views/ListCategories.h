#pragma once

#include <QString>

// A category of the list views: the text of its category column, which the
// group list pane compares exactly, and what an empty category shows.
struct ListCategory
{
    QString text;
    QString none;
    // What a group of the category without members shows.
    QString noMembers;
};

namespace ListCategories {
inline const ListCategory LogGroups{QStringLiteral("Log Groups"), QStringLiteral("No Log Groups"),
                                    QStringLiteral("No Logs")};
inline const ListCategory RankingGroups{QStringLiteral("Ranking Groups"),
                                        QStringLiteral("No Ranking Groups"),
                                        QStringLiteral("No Rankings")};
inline const ListCategory ReportTemplates{QStringLiteral("Report Templates"),
                                          QStringLiteral("No Report Templates"), QString()};
inline const ListCategory Teams{QStringLiteral("Teams"), QStringLiteral("No Teams"),
                                QStringLiteral("No Athletes")};
} // namespace ListCategories
