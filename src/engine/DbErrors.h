#pragma once

// Numbers of the errors the engine raises (as NumberedError), kept to the
// numbers the program's callers test for.
namespace DbErrors {
inline constexpr int FileNotFound = 3024;       // the file does not exist
inline constexpr int NotValidPassword = 3031;   // wrong or missing database password
inline constexpr int FileInUse = 3045;          // opened exclusively elsewhere, or locked
inline constexpr int StatementFailed = 3061;    // an SQL statement could not run
inline constexpr int Refused = 3022;            // a key, index or required value refused it
inline constexpr int NoSuchObject = 3265;       // table, field or index not found
inline constexpr int UnrecognizedFormat = 3343; // not a Vantrel database
inline constexpr int Damaged = 3049;            // a Vantrel database that cannot be read
inline constexpr int ReadOnly = 3027;           // the file is opened read-only
inline constexpr int CannotWrite = 3044;        // a file could not be created or replaced
inline constexpr int ObjectExists = 3010;       // table, field or index already exists
inline constexpr int TransactionMisuse = 3034;  // commit or rollback without a transaction
inline constexpr int FieldTooSmall = 3163;      // a text longer than its field

// True for the errors of a change that a constraint refused: the statement
// wrote nothing, and the transaction around it goes on.
inline constexpr bool isRefusal(int number)
{
    return number == Refused || number == FieldTooSmall;
}
} // namespace DbErrors
