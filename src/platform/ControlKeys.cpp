/*
 * Maps Qt's key, modifier and button values to plain integers. Keys in unbroken runs are converted
 * by arithmetic and the rest through a table built on the first call. The three functions are
 * independent of one another and keep no state beyond that constant table.
 */
#include "platform/ControlKeys.h"

#include <QHash>

namespace ControlKeys {

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // Keypad digits have codes of their own: 5 gives 53 on the main row and 96 + 5 = 101 on the
    // keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return modifiers & Qt::KeypadModifier ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt reports the character typed, so a shifted character is listed with the key that carries
    // it: ( gives 57, the code of 9, and Shift+Tab arrives as Key_Backtab.
    static const QHash<int, int> codes = {
        {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
        {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},          {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},     {Qt::Key_End, 35},
        {Qt::Key_Home, 36},        {Qt::Key_Left, 37},         {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},       {Qt::Key_Down, 40},         {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},      {Qt::Key_Asterisk, 56},     {Qt::Key_Plus, 187},
        {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},       {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
        {Qt::Key_ParenLeft, 57},   {Qt::Key_ParenRight, 48},   {Qt::Key_Exclam, 49},
        {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54},  {Qt::Key_Ampersand, 55},
    };
    // This must come before the table lookup, which holds the main keyboard's codes for the same
    // characters: a keypad * would otherwise give 56, not 106. Other keypad keys, such as Enter,
    // fall through to the table.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey == Qt::Key_Asterisk)
            return 106;
        if (qtKey == Qt::Key_Plus)
            return 107;
        if (qtKey == Qt::Key_Minus)
            return 109;
        if (qtKey == Qt::Key_Period)
            return 110;
        if (qtKey == Qt::Key_Slash)
            return 111;
    }
    return codes.value(qtKey, 255);
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The values are bits that add up, so Ctrl+Alt gives 6; other modifiers are dropped.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace ControlKeys
