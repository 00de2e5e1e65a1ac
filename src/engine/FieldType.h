#pragma once

// Column data types and attribute bits as the stored schema names them.
namespace FieldType {
inline constexpr int Boolean = 1;
inline constexpr int Byte = 2;
inline constexpr int Integer = 3; // 16-bit
inline constexpr int Long = 4;    // 32-bit
inline constexpr int Single = 6;  // 32-bit float
inline constexpr int Date = 8;
inline constexpr int Text = 10; // up to Size characters
inline constexpr int Memo = 12; // long text
} // namespace FieldType

namespace FieldAttribute {
inline constexpr int FixedSize = 1;
inline constexpr int VariableSize = 2;
inline constexpr int AutoIncrement = 16;
} // namespace FieldAttribute
