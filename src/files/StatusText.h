#pragma once

#include <QString>

// The message text the user is shown for a status or error number of an open.
QString StatusText(int number);
