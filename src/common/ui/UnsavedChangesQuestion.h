#pragma once

#include <functional>

// Cancel in a dialog whose entries changed since loading asks "The changes you
// made have not been saved. ..." (Yes, No, Cancel). Yes runs save instead of
// cancelling; No goes on cancelling; Cancel keeps the dialog open. Returns
// whether cancelling goes on; without changes it goes on at once.
bool CancelGoesOn(bool changed, const std::function<void()> &save);
