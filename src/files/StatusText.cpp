/*
 * Maps the numbers of two sets, file statuses and database errors, to one message text each.
 */
#include "files/StatusText.h"

#include "engine/DbErrors.h"
#include "files/FileStatuses.h"

QString StatusText(int number)
{
    // Both sets share this switch, so the constants named here must keep different values, or it
    // does not compile. Where two numbers mean the same to the user, they share a text, as with
    // the two for a file not found.
    switch (number) {
    case FileStatuses::FileMissing:
    case DbErrors::FileNotFound:
        return QStringLiteral("File not found");
    case DbErrors::NotValidPassword:
        return QStringLiteral("Not a valid password.");
    case DbErrors::FileInUse:
        return QStringLiteral("Could not use the file; file already in use.");
    case DbErrors::UnrecognizedFormat:
        return QStringLiteral("Unrecognized database format.");
    case DbErrors::Damaged:
        return QStringLiteral("The file is damaged. An administrator can try to repair it with "
                              "\"Repair a Selected File...\" in File Maintenance.");
    case DbErrors::CannotWrite:
        return QStringLiteral("The file could not be written.");
    case DbErrors::ReadOnly:
        return QStringLiteral("The file or its folder is read-only.");
    case FileStatuses::ConversionFailed:
        return QStringLiteral("The file could not be converted.");
    case DbErrors::StatementFailed:
    case DbErrors::NoSuchObject:
        return QStringLiteral("The file's tables could not be read.");
    // A number without a case still reaches the user, as "Error " followed by its digits.
    default:
        return QStringLiteral("Error ") + QString::number(number);
    }
}
