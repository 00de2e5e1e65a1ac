#pragma once

#include <QList>
#include <QString>

#include <optional>

class Database;

// One row of the Tokens table: a special tag the designer offers, with the
// description its list shows and the place it takes there.
struct TokenRow
{
    int TokenID = 0;
    QString TokenDescription;
    QString TokenTag;
    int TokenOrder = 0;
};

namespace TokenRows {

// Every row, in the order of TokenOrder (rows of equal order as the database
// returns them).
QList<TokenRow> all(Database &db);

// The row with that key, if it is still there.
std::optional<TokenRow> byID(Database &db, int tokenID);

// The TokenID of the row whose TokenTag is the body (compared as the
// database compares text, without regard to case); 0 when no row has it or
// the body holds a ",", which no special tag does.
int idOfTag(Database &db, const QString &body);

} // namespace TokenRows
