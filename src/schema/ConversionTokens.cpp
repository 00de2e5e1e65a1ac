/*
 * Rewrites the Tokens table in the order the tags are offered, then gives a file without a
 * database password the program's one. Deleting and refilling share a transaction that ends before
 * the password is changed.
 */
#include "schema/ConversionTokens.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/reports/TokenTag.h"
#include "schema/InsertStatement.h"

#include <algorithm>
#include <vector>

namespace {

void replaceTokens(Database &db)
{
    Transaction transaction(db);
    db.execute(QStringLiteral("delete from Tokens"));
    const QString insert = InsertStatement(
        QStringLiteral("Tokens"), {QStringLiteral("TokenDescription"), QStringLiteral("TokenTag"),
                                   QStringLiteral("TokenOrder")});
    // The rows stand in the order the designer offers the tags.
    const auto tokens = SpecialTagTokens();
    // Sorting works on a copy, which leaves the program's own list as it is.
    std::vector<SpecialTagToken> offered(tokens.begin(), tokens.end());
    std::sort(offered.begin(), offered.end(),
              [](const SpecialTagToken &a, const SpecialTagToken &b) { return a.order < b.order; });
    // The stored order is the token's own number, not its position after sorting, so gaps in the
    // numbering are kept.
    for (const SpecialTagToken &token : offered)
        db.execute(insert, {QString::fromLatin1(token.description), QString::fromLatin1(token.tag),
                            token.order});
    transaction.commit();
}

} // namespace

void ConvertSpecialTags(ConversionState &state)
{
    replaceTokens(state.db);
    if (!state.NoDatabasePassword)
        return;
    try {
        state.db.changePassword(QString(), DatabasePassword());
    } catch (const NumberedError &e) {
        // The error's number follows its description in brackets, and no exception leaves here, so
        // later phases still run.
        state.recordFailure(e.description() + QStringLiteral(" (") + QString::number(e.number()) +
                            QLatin1Char(')'));
    }
}
