/*
 * Runs a command's change as one transaction and turns its outcome into a result and, for an
 * error, a box. The public transaction functions all come down to runInTransaction: inTransaction
 * goes through deleteInTransaction with an empty node, and storeAnswer through storeIn, which also
 * finds out whether the user may try again. Unless a database is passed in, they work on the
 * current one of Global().
 */
#include "commands/CommandSteps.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ToldError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"

#include <exception>

namespace CommandSteps {

namespace {

const QString AppTitle = QStringLiteral("Vantrel");
constexpr int NotDeleted = 4002;

} // namespace

bool confirm(const QString &title, const QString &text, Prompter::Icon icon)
{
    return Global().prompter().question(title, text, Prompter::Buttons::YesNo, icon,
                                        Prompter::Yes) == Prompter::Yes;
}

void tell(const QString &text, const QString &title)
{
    Global().prompter().information(title.isEmpty() ? AppTitle : title, text);
}

QString errorText(const NumberedError &error)
{
    // Example of the general form below: source Books, description Row is missing and number 17
    // give "Books: Row is missing (17)".
    if (!ToldWords(error).isEmpty() || error.number() == DbErrors::FileInUse)
        return ShownText(error);
    return error.source() + QStringLiteral(": ") + error.description() + QStringLiteral(" (") +
           QString::number(error.number()) + QLatin1Char(')');
}

void showError(const NumberedError &error, const QString &nodeText, const QString &nodeKey)
{
    Prompter &prompter = Global().prompter();
    // The key decides, not the text: inTransaction passes neither, so a 4002 from it falls through
    // to the general box.
    if (error.number() == NotDeleted && !nodeKey.isEmpty()) {
        prompter.warning(AppTitle + QLatin1Char(':') + error.source() + QStringLiteral(" (") +
                             QString::number(error.number()) + QLatin1Char(')'),
                         QStringLiteral("Could not delete ") + nodeText + QStringLiteral(" (Key=") +
                             nodeKey + QStringLiteral(") from the database."));
        return;
    }
    prompter.error(AppTitle, errorText(error));
}

namespace {

bool runInTransaction(Database *db, const QString &nodeText, const QString &nodeKey,
                      const std::function<bool()> &change, bool *refusal,
                      const std::optional<CascadeProgress> &progress = std::nullopt)
{
    // With no file open the change is not run and no box appears; storeIn then answers No.
    if (!db)
        return false;
    // Kept whole, so that an error told in the user's words keeps them.
    std::exception_ptr failed;
    QString failure;
    {
        // The enclosing block ends the dialog before an error box opens. Declared outside the try,
        // the dialog outlives the transaction, so commit and rollback both happen while it shows.
        std::optional<CascadeProgress::Shown> shown;
        if (progress)
            shown.emplace(*progress);
        try {
            Transaction transaction(*db);
            if (!change())
                return false;
            transaction.commit();
            return true;
        } catch (const NumberedError &) {
            failed = std::current_exception();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (!failed) {
        Global().prompter().error(AppTitle, failure);
        return false;
    }
    // Thrown again to read the error as its own type, since an exception_ptr gives no direct
    // access to it.
    try {
        std::rethrow_exception(failed);
    } catch (const NumberedError &e) {
        // Set only for a numbered error. After a change that returned false, or another exception,
        // it keeps the caller's value, which storeIn starts as false, giving No.
        if (refusal)
            *refusal = e.number() == DbErrors::FileInUse || !ToldWords(e).isEmpty();
        showError(e, nodeText, nodeKey);
    }
    return false;
}

// TryAgain also for a change refused in the user's words (ToldError: a row
// another computer deleted, a file another program replaced).
AnswerStored storeIn(Database *db, const std::function<bool()> &change)
{
    bool refusal = false;
    if (runInTransaction(db, QString(), QString(), change, &refusal))
        return AnswerStored::Yes;
    return refusal ? AnswerStored::TryAgain : AnswerStored::No;
}

} // namespace

bool deleteInTransaction(const QString &nodeText, const QString &nodeKey,
                         const std::function<bool()> &change,
                         const std::optional<CascadeProgress> &progress)
{
    return runInTransaction(Global().CurrentDatabase.get(), nodeText, nodeKey, change, nullptr,
                            progress);
}

bool inTransaction(const std::function<bool()> &change,
                   const std::optional<CascadeProgress> &progress)
{
    return deleteInTransaction(QString(), QString(), change, progress);
}

AnswerStored storeAnswer(const std::function<bool()> &change)
{
    return storeIn(Global().CurrentDatabase.get(), change);
}

AnswerStored storeAnswer(Database &db, const std::function<bool()> &change)
{
    return storeIn(&db, change);
}

} // namespace CommandSteps
