#pragma once

#include <QString>

// Inside stored grid contents the characters "<", ">" and "&" of a cell's text
// stand as "&lt;", "&gt;" and "&amp;"; nothing else is escaped. Tags typed into
// grid cells are found and read in that form, so their readers undo it.
QString EscapeGridText(const QString &text);

// Undoes exactly the three escapes; any other "&" stays as it stands.
QString UnescapeGridText(const QString &text);
