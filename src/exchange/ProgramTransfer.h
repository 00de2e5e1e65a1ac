#pragma once

#include <QString>

class CommandWindow;
class ProgramClass;

// The Export Training Program and Import Training Program commands once the
// user has chosen the file: each checks full access itself, does its work and
// tells the user the outcome.
namespace ProgramTransfer {

// Writes the program to the export file and says "Export complete", or why
// nothing was written. True when written.
bool ExportTrainingProgram(const ProgramClass &program, const QString &path);

// Imports the export file as a new program, then loads it into the model and
// the tree and shows the current node afresh. A refused file changes nothing
// and gets a message. The new program, or none.
ProgramClass *ImportTrainingProgram(CommandWindow &window, const QString &path);

} // namespace ProgramTransfer
