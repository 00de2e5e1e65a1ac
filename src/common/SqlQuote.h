#pragma once

#include <QString>
#include <QVariant>

// Doubling of apostrophes for texts shown inside single quotes. Values reach
// SQL statements only as bound parameters; these build display and stored text.

// The value as text with every "'" written "''". Null raises
// NumberedError(InvalidUseOfNull); Empty gives "".
QString EscapeQuotes(const QVariant &value);
// As EscapeQuotes, but Null gives "" and no error is raised.
QString SqlQuote(const QVariant &value);
