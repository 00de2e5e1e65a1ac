/*
 * Refills the Tokens table from the program's tag list, then sets the database password on a file
 * that had none. The rows are committed before the password is tried, so a password failure is
 * only recorded and leaves them in place.
 */
#include "schema/ConversionSpecialTags.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "schema/InsertStatement.h"
#include "schema/SpecialTags.h"

namespace {

void replaceTokens(Database &db)
{
    Transaction transaction(db);
    db.execute(QStringLiteral("delete from Tokens"));
    const QString insert = InsertStatement(
        QStringLiteral("Tokens"), {QStringLiteral("TokenDescription"), QStringLiteral("TokenTag"),
                                   QStringLiteral("TokenOrder")});
    // Raised before each use, so the first tag gets order 1 and the rows follow the list's own
    // sequence.
    int order = 0;
    for (const SpecialTag &tag : SpecialTags()) {
        db.execute(insert,
                   {QString::fromLatin1(tag.description), QString::fromLatin1(tag.tag), ++order});
    }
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
        state.recordFailure(e.description() + QStringLiteral(" (") + QString::number(e.number()) +
                            QLatin1Char(')'));
    }
}
