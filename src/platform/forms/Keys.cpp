/*
 * Translates Qt keys and modifiers into the numbers key handlers receive. vbKeyCode tests the
 * ranges first, then the keypad's operators, then the remaining single keys; vbShift adds up the
 * modifier bits separately.
 */
#include "Keys.h"

namespace forms {

int16_t vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's digit keys equal their character codes, so 5 gives 53 on the main row and 96 + 5 = 101
    // on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<int16_t>(keypad ? 96 + (qtKey - Qt::Key_0) : qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<int16_t>(qtKey);
    // F4 gives 112 + 3 = 115 and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(vbKeyF1 + (qtKey - Qt::Key_F1));
    // Off the keypad these operators end as 0. Keypad keys not listed here, such as Enter and the
    // arrows, fall through to the common codes below.
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as Backtab; both give 9, and the Shift shows only in vbShift.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

int16_t vbShift(Qt::KeyboardModifiers modifiers)
{
    // Shift with Alt gives 1 + 4 = 5.
    int16_t shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= vbAltMask;
    return shift;
}

} // namespace forms
