/*
 * Turns an exception into a message box and a log line. The error is first split into number,
 * source, description and words for the user; these choose the box, while the log line gets the
 * procedure, line, description and number whichever box was shown.
 */
#include "common/ErrorLog.h"

#include "common/GlobalState.h"
#include "common/LogFile.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ToldError.h"
#include "common/TraceLog.h"
#include "engine/DbErrors.h"

#include <QDateTime>

namespace {

struct ErrorParts
{
    int number;
    QString source;
    QString description;
    QString words;
};

ErrorParts partsOf(const std::exception &error)
{
    // The pointer form of the cast gives null for another exception type instead of throwing. Only
    // a numbered error can carry words; for others they stay empty.
    if (const auto *numbered = dynamic_cast<const NumberedError *>(&error))
        return {numbered->number(), numbered->source(), numbered->description(), ToldWords(error)};
    return {0, QStringLiteral("Vantrel"), QString::fromUtf8(error.what()), {}};
}

} // namespace

void ReportError(const QString &procedure, int line, const std::exception &error)
{
    // The trace of what led to the error is in the log before the box shows.
    FlushTraceLog();
    const ErrorParts e = partsOf(error);
    const QString where = QStringLiteral("Error from ") % e.source % QStringLiteral(" in ") %
                          procedure % QStringLiteral(" line ") % QString::number(line);
    const QString numberPart =
        QStringLiteral(" (errno=") % QString::number(e.number) % QLatin1Char(')');

    // Words meant for the user come first, then a file in use, told by its description alone. Both
    // leave out procedure, line and number, which the box for any other error shows.
    if (!e.words.isEmpty())
        Global().prompter().error(QStringLiteral("Vantrel"), e.words);
    else if (e.number == DbErrors::FileInUse)
        Global().prompter().error(QStringLiteral("Vantrel"), e.description);
    else
        Global().prompter().error(QStringLiteral("Runtime Error"),
                                  where % QStringLiteral("\n\n") % e.description % numberPart);

    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("MM:dd:yy HH:mm:ss"));
    LogFile::appendLine(Global().ErrorLogPath, stamp % QLatin1Char(' ') % where %
                                                   QStringLiteral(", ") % e.description %
                                                   numberPart);
}
