#pragma once

#include <QString>

// Heights are kept in inches and shown as feet and inches, "5' 10.25\"", always
// with "." as the decimal point so that a shown height reads back the same.

// Whole feet (rounded down), "' ", the remaining inches with the decimals the
// height itself was stored with, and a double quote. Feet outside the 16-bit range raise
// NumberedError(Overflow).
QString FormatHeight(float inches);

// Blanks are ignored; the number before the first mark (' or ") is the feet,
// rounded half to even, the number after it the inches. A text without both
// marks gives 0. Feet beyond the 16-bit range (or feet * 12 beyond it) and
// texts longer than 32,767 characters raise NumberedError(Overflow).
float ParseHeight(const QString &text);
