/*
 * Pins the numbers that Qt keys and modifiers translate to, calling vbKeyCode and vbShift
 * directly, without a window or key events.
 */
#include "platform/forms/Keys.h"

#include <gtest/gtest.h>

using namespace forms;

TEST(Keys, KeyCodesOfTheFormRuntime)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int16_t code;
    };
    // The keypad modifier can change the code (5 gives 53, or 101 on the keypad), while Return and
    // keypad Enter share 13; a key with no code, such as é, gives 0.
    const Case cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 33},
        {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_F4, Qt::AltModifier, 115},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_A, Qt::ShiftModifier, 65},
        {Qt::Key_R, Qt::ControlModifier, 82},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vbKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
}

TEST(Keys, ShiftStateSumsShiftCtrlAndAlt)
{
    // Shift adds 1, Ctrl 2 and Alt 4, so Ctrl+Alt is 6; keypad and Meta add nothing, which leaves
    // the last case at 4.
    EXPECT_EQ(vbShift(Qt::NoModifier), 0);
    EXPECT_EQ(vbShift(Qt::AltModifier), 4);
    EXPECT_EQ(vbShift(Qt::ControlModifier | Qt::AltModifier), 6);
    EXPECT_EQ(vbShift(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(vbShift(Qt::AltModifier | Qt::KeypadModifier | Qt::MetaModifier), 4);
}
