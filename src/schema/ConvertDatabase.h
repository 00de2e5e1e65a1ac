#pragma once

#include "schema/ConversionPhases.h"

#include <QString>

class ConversionConsent;

// What ConvertDatabase tells its caller. A positive status is an error number.
namespace ConversionStatuses {
inline constexpr int Converted = 0;         // the file was converted
inline constexpr int Declined = -1;         // the user did not agree; nothing written
inline constexpr int Failed = -2;           // an upgrade step failed; the file is as it was
inline constexpr int NothingToConvert = -3; // the file is current; nothing written
} // namespace ConversionStatuses

// Checks a file that is about to be opened against what a current file holds
// and, when it differs and the user agrees, converts it: a safety copy is made
// beside the file, a work copy in a private folder is upgraded, and the work
// copy replaces the file only when no step failed. The file itself is written
// by nothing but that last replacement. The safety copy stays after a
// conversion that did not end well (and serves a retry), and goes after one
// that did. Once the user has agreed, the conversion counts its steps and the
// megabytes of its copies through the program's progress sink.
//
// The caller sets `ConversionStatus` to 0 first; it stays 0 after a
// conversion, and becomes -1, -2 (with the failures in `ErrorText`, joined by
// CR LF), -3 or an error number otherwise. A file that needs converting but is
// read-only, or lies in a folder that is, gets ReadOnly before any question,
// and nothing is written. `dataPhases` are the phases after the structural
// upgrade.
void ConvertDatabase(const QString &SourceFileName, QString &ErrorText, int &ConversionStatus,
                     ConversionConsent &consent,
                     const QList<ConversionPhase> &dataPhases = DataPhases());
