#pragma once
// Colours of the platform: Longs in the form &HBBGGRR (red in the lowest byte). A value
// with the high bit set names a system colour, &H80000000 + the index of the colour
// (&H8000000F the button face), which we take from the application's palette.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace vb {

// The system colours the player's forms and controls use.
constexpr int32_t vbScrollBars = static_cast<int32_t>(0x80000000);
constexpr int32_t vbDesktop = static_cast<int32_t>(0x80000001);
constexpr int32_t vbActiveTitleBar = static_cast<int32_t>(0x80000002);
constexpr int32_t vbInactiveTitleBar = static_cast<int32_t>(0x80000003);
constexpr int32_t vbMenuBar = static_cast<int32_t>(0x80000004);
constexpr int32_t vbWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t vbWindowFrame = static_cast<int32_t>(0x80000006);
constexpr int32_t vbMenuText = static_cast<int32_t>(0x80000007);
constexpr int32_t vbWindowText = static_cast<int32_t>(0x80000008);
constexpr int32_t vbTitleBarText = static_cast<int32_t>(0x80000009);
constexpr int32_t vbActiveBorder = static_cast<int32_t>(0x8000000A);
constexpr int32_t vbInactiveBorder = static_cast<int32_t>(0x8000000B);
constexpr int32_t vbApplicationWorkspace = static_cast<int32_t>(0x8000000C);
constexpr int32_t vbHighlight = static_cast<int32_t>(0x8000000D);
constexpr int32_t vbHighlightText = static_cast<int32_t>(0x8000000E);
constexpr int32_t vbButtonFace = static_cast<int32_t>(0x8000000F);
constexpr int32_t vbButtonShadow = static_cast<int32_t>(0x80000010);
constexpr int32_t vbGrayText = static_cast<int32_t>(0x80000011);
constexpr int32_t vbButtonText = static_cast<int32_t>(0x80000012);
constexpr int32_t vbInactiveCaptionText = static_cast<int32_t>(0x80000013);
constexpr int32_t vb3DHighlight = static_cast<int32_t>(0x80000014);
constexpr int32_t vb3DDKShadow = static_cast<int32_t>(0x80000015);
constexpr int32_t vb3DLight = static_cast<int32_t>(0x80000016);
constexpr int32_t vbInfoText = static_cast<int32_t>(0x80000017);
constexpr int32_t vbInfoBackground = static_cast<int32_t>(0x80000018);

// RGB: the Long of a red, green and blue part; a part above 255 counts as 255, a
// negative part raises 5.
int32_t RGB(int red, int green, int blue);

bool isSystemColor(int32_t color);

// The QColor of a colour Long. A system colour is looked up in `palette` (the
// application's palette when none is given); an index the platform does not know gives an
// invalid QColor. For other values only the three low bytes count.
QColor toQColor(int32_t color, const QPalette& palette);
QColor toQColor(int32_t color);

// The colour Long of a QColor (its red, green and blue; alpha is dropped).
int32_t fromQColor(const QColor& color);

} // namespace vb
