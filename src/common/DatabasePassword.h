#pragma once

#include <QString>

// The database password with which the program protects its files and opens
// protected ones. It is a setting (key "DatabasePassword" of section "Vantrel"
// in "VL.ini"); without one the program's built-in value applies.
QString DatabasePassword();
