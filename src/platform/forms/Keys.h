#pragma once
// Key codes and shift states as the form runtime hands them to key handlers: a key code is
// the platform's virtual key number (Page Up 33, Page Down 34, F4 115, "A" 65 ...), the
// shift state a sum of 1 (Shift), 2 (Ctrl) and 4 (Alt).
#include <Qt>
#include <cstdint>

namespace forms {

constexpr int16_t vbKeyBack = 8;
constexpr int16_t vbKeyTab = 9;
constexpr int16_t vbKeyReturn = 13;
constexpr int16_t vbKeyEscape = 27;
constexpr int16_t vbKeySpace = 32;
constexpr int16_t vbKeyPageUp = 33;
constexpr int16_t vbKeyPageDown = 34;
constexpr int16_t vbKeyEnd = 35;
constexpr int16_t vbKeyHome = 36;
constexpr int16_t vbKeyLeft = 37;
constexpr int16_t vbKeyUp = 38;
constexpr int16_t vbKeyRight = 39;
constexpr int16_t vbKeyDown = 40;
constexpr int16_t vbKeyF1 = 112;
constexpr int16_t vbKeyF4 = 115;

constexpr int16_t vbShiftMask = 1;
constexpr int16_t vbCtrlMask = 2;
constexpr int16_t vbAltMask = 4;

// The key code of a Qt key; keys of the numeric keypad (KeypadModifier) give the keypad
// codes 96 to 111. 0 for a key the platform has no code for.
int16_t vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The shift state of the modifiers held (the keypad flag and Meta do not count).
int16_t vbShift(Qt::KeyboardModifiers modifiers);

} // namespace forms
