#pragma once

#include <QString>

namespace DbErrors {

// The words of FileInUse for a file another program holds at the moment: the
// same whichever command it stopped.
inline QString fileInUseText()
{
    return QStringLiteral("The file is in use on another computer at the moment. Please try "
                          "again.");
}

} // namespace DbErrors
