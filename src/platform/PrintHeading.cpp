/*
 * Holds the single heading shared program-wide, created on first use.
 */
#include "platform/PrintHeading.h"

PrintHeading &PrintHeading::current()
{
    static PrintHeading heading;
    return heading;
}
