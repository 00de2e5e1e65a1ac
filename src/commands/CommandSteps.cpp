#include "commands/CommandSteps.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"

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
    if (error.number() == DbErrors::FileInUse)
        return error.description();
    return error.source() + QStringLiteral(": ") + error.description() + QStringLiteral(" (") +
           QString::number(error.number()) + QLatin1Char(')');
}

void showError(const NumberedError &error, const QString &nodeText, const QString &nodeKey)
{
    Prompter &prompter = Global().prompter();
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
                      const std::function<bool()> &change, bool *fileInUse,
                      const std::optional<CascadeProgress> &progress = std::nullopt)
{
    if (!db)
        return false;
    std::optional<NumberedError> failed;
    QString failure;
    {
        std::optional<CascadeProgress::Shown> shown;
        if (progress)
            shown.emplace(*progress);
        try {
            Transaction transaction(*db);
            if (!change())
                return false;
            transaction.commit();
            return true;
        } catch (const NumberedError &e) {
            failed = e;
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (failed) {
        if (fileInUse)
            *fileInUse = failed->number() == DbErrors::FileInUse;
        showError(*failed, nodeText, nodeKey);
    } else {
        Global().prompter().error(AppTitle, failure);
    }
    return false;
}

AnswerStored storeIn(Database *db, const std::function<bool()> &change)
{
    bool fileInUse = false;
    if (runInTransaction(db, QString(), QString(), change, &fileInUse))
        return AnswerStored::Yes;
    return fileInUse ? AnswerStored::TryAgain : AnswerStored::No;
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
