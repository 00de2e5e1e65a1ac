#pragma once

#include "common/NumberedError.h"

// Runs the call and gives the number of the NumberedError it raises, or 0 when
// it raises none.
template <typename Call> int errorNumberOf(Call call)
{
    try {
        call();
    } catch (const NumberedError &e) {
        return e.number();
    }
    return 0;
}
