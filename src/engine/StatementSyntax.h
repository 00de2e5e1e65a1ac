#pragma once

#include <QByteArray>

// Whether the text of a stored definition still reads as one statement.
namespace StatementSyntax {

// Whether SQLite's parser reads `statement` (UTF-8) as one whole statement
// without a syntax error: a definition whose text was cut or mixed with other
// bytes does not. What it names need not exist.
bool parses(const QByteArray &statement);

} // namespace StatementSyntax
