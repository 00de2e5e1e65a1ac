#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "exchange/ProgramExport.h"

#include <QBuffer>

// The export of a program of the current file, as bytes.
inline QByteArray exportOf(int programID)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProgramExport::WriteProgram(*Global().CurrentDatabase, programID, buffer);
    return buffer.data();
}
