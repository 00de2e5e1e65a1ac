#pragma once

#include <Qt>

// The numbers in which the editor controls tell their handlers about keys and
// mouse buttons: key codes as the keys of a US keyboard are numbered (8
// Backspace, 9 Tab, 13 Enter, 33 to 40 Page Up, Page Down, End, Home and the
// arrows, 46 Delete, 48 to 57 digits, 65 to 90 letters, 112 on the function
// keys); a shift state of 1 Shift + 2 Ctrl + 4 Alt; buttons 1 left, 2 right,
// 4 middle. A handler that sets a key code to 0 discards the key.
namespace ControlKeys {

// The code of a key; a key this numbering does not know gives 255, so that
// it is never taken for no key or for a key the handlers look for.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButton(Qt::MouseButton button);

} // namespace ControlKeys
