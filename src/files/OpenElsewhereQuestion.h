#pragma once

#include <QString>

// Asks before a command puts a new file in place of one that another copy of
// the program has open (IsOpenElsewhere()): "<path> is open in Vantrel in
// another window or on another computer. <consequence>", a blank line and
// `question`, with Yes and No, No the default. True when the file is not open
// elsewhere, or the user answers Yes.
bool MayReplaceOpenElsewhere(const QString &path, const QString &title, const QString &consequence,
                             const QString &question);
