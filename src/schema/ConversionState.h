#pragma once

#include <QString>

#include <functional>

class Database;

// What the phases of a conversion share while they upgrade the work copy.
struct ConversionState
{
    Database &db;        // the open work copy
    QString DetailsText; // failure items, each ended by CR LF
    bool ConversionFailed = false;
    bool NoDatabasePassword = false; // the file had no database password

    // Records a failed operation: the work copy will not replace the file.
    void recordFailure(const QString &item)
    {
        DetailsText += item + QStringLiteral("\r\n");
        ConversionFailed = true;
    }
};

// One step of the upgrade. An engine error it does not catch itself ends the
// conversion with that error's number.
using ConversionPhase = std::function<void(ConversionState &)>;
