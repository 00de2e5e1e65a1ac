#pragma once

// The outcome of opening or loading a database file. Any other value is the
// error number with which the conversion or the engine's open failed.
namespace FileStatuses {
inline constexpr int Loaded = 0;
inline constexpr int ConversionDeclined = 1;
inline constexpr int LoginFailed = 2;
inline constexpr int ConversionFailed = -2;
inline constexpr int FileMissing = 53;
} // namespace FileStatuses
