#pragma once

#include <QByteArray>

// Whether the text of a stored definition still reads as one statement.
namespace StatementSyntax {

// Whether SQLite prepares `statement` (UTF-8) as one whole statement in an
// empty database: a definition whose text was cut or mixed with other bytes
// does not. The table it names need not exist.
bool parses(const QByteArray &statement);

} // namespace StatementSyntax
