#pragma once

#include <QString>

struct FieldDef;

// A Text field holds at most its size in characters. Its column carries a
// check that refuses a longer value, so every write to every table is held to
// the size, whoever writes; the engine reports the refusal as the field being
// too small (DbErrors::FieldTooSmall).
namespace FieldSize {

// The characters a Text field holds: its size, or 255 when it gives none.
int characters(const FieldDef &field);
// The column constraint that keeps a Text field within its size, with a
// leading blank; empty for the other types.
QString constraint(const FieldDef &field);
// True when a failed statement's SQLite result code and message tell that the
// constraint refused a value.
bool refused(int resultCode, const QString &message);
// The message of the refusal.
QString refusalText();

} // namespace FieldSize
