#pragma once

#include <QString>

// The time stamp that ends a trace line of the log data editor: a blank, then
// the current date and time in the system's short form.
QString TraceStamp();
