// The body of a log tag, as typed into a report template, against the log
// templates of a sport (names with operator characters among them).
#include "FuzzInput.h"

#include "model/reports/LogTag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList names{QStringLiteral("Bench Press"),  QStringLiteral("40-Yard Dash"),
                                   QStringLiteral("Squat"),        QStringLiteral("Clean & Jerk"),
                                   QStringLiteral("Pro-Agility"),  QStringLiteral("Sit & Reach"),
                                   QStringLiteral("Vertical Jump")};
    const LogTagReading reading = ParseLogTag(FuzzInput::text(data, size), names);
    if (reading.status == LogTagReading::Read)
        ParseLogTag(WriteLogTag(reading.tag), names);
    return 0;
}
