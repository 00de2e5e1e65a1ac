#pragma once

#include <QString>

// The built-in administrator account that every converted file is given, so
// that someone can log in to a file before any user was set up.
namespace BuiltInAdministrator {

inline constexpr char UserID[] = "quink";
inline constexpr char UserName[] = "Administrator";

// The account's first password. It is a setting (key "AdministratorPassword"
// of section "Vantrel" in "VL.ini"); without one the program's built-in value
// applies. The file keeps only its hash.
QString password();

} // namespace BuiltInAdministrator
