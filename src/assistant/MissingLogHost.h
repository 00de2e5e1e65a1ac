#pragma once

#include <QString>

// The "Log Not Found" question of the setup assistant's Finish, for a log
// template that a copied report names and that nothing can be copied from.
struct MissingLogAnswer
{
    int OptionSelected = 0;         // 1 create it, 2 leave the report as is, 0 cancelled
    qint16 DirectionSelected = 1;   // with 1: 1 more is better, 2 less is better
    qint32 ColorSelected = 8421631; // with 1: the graph line colour
};

class MissingLogHost
{
public:
    virtual ~MissingLogHost() = default;
    virtual MissingLogAnswer askMissingLog(const QString &reportName,
                                           const QString &missingSkillName) = 0;
};
