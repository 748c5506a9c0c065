// Key codes as the handlers compare them (13 for Enter, 27 for Esc, 112 for
// F1 ...), translated from Qt's key numbers.
#pragma once

#include <Qt>

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_DELETE = 46;
constexpr int VK_F1 = 112;

// The key code of a Qt key; letters and digits keep their upper-case ASCII
// code, F1..F24 give 112..135, the number block's digits and operators (with
// the keypad modifier) 96..111; also Shift, Ctrl, Alt, Pause, Caps Lock,
// Print, Insert, Help, the system and menu keys, Num Lock and Scroll Lock,
// which a key code from the settings (the boss key) may name. Unknown keys
// give 0.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = {});

// Modifier state handed to key and mouse handlers.
using TShiftState = Qt::KeyboardModifiers;
