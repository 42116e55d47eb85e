#include "Colors.h"

#include "VbError.h"

#include <QGuiApplication>

namespace vb {

int32_t RGB(int red, int green, int blue)
{
    if (red < 0 || green < 0 || blue < 0)
        raise(ErrInvalidCall);
    const auto part = [](int v) { return static_cast<int32_t>(v > 255 ? 255 : v); };
    return part(red) | (part(green) << 8) | (part(blue) << 16);
}

bool isSystemColor(int32_t color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u; }

QColor toQColor(int32_t color, const QPalette& palette)
{
    const uint32_t bits = static_cast<uint32_t>(color);
    if (!isSystemColor(color))
        return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
    // Each system colour index and the palette role that plays its part here.
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static const Role roles[] = {
        {QPalette::Active, QPalette::Button},           // scroll bars
        {QPalette::Active, QPalette::Dark},             // desktop
        {QPalette::Active, QPalette::Highlight},        // active title bar
        {QPalette::Inactive, QPalette::Mid},            // inactive title bar
        {QPalette::Active, QPalette::Window},           // menu bar
        {QPalette::Active, QPalette::Base},             // window background
        {QPalette::Active, QPalette::Shadow},           // window frame
        {QPalette::Active, QPalette::WindowText},       // menu text
        {QPalette::Active, QPalette::Text},             // window text
        {QPalette::Active, QPalette::HighlightedText},  // title bar text
        {QPalette::Active, QPalette::Window},           // active border
        {QPalette::Inactive, QPalette::Window},         // inactive border
        {QPalette::Active, QPalette::Dark},             // application workspace
        {QPalette::Active, QPalette::Highlight},        // highlight
        {QPalette::Active, QPalette::HighlightedText},  // highlight text
        {QPalette::Active, QPalette::Button},           // button face
        {QPalette::Active, QPalette::Dark},             // button shadow
        {QPalette::Disabled, QPalette::Text},           // grey text
        {QPalette::Active, QPalette::ButtonText},       // button text
        {QPalette::Disabled, QPalette::WindowText},     // inactive caption text
        {QPalette::Active, QPalette::Light},            // 3-D highlight
        {QPalette::Active, QPalette::Shadow},           // 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},         // 3-D light
        {QPalette::Active, QPalette::ToolTipText},      // tooltip text
        {QPalette::Active, QPalette::ToolTipBase},      // tooltip background
    };
    const uint32_t index = bits & 0x00FFFFFFu;
    if (index >= std::size(roles))
        return QColor();
    return palette.color(roles[index].group, roles[index].role);
}

QColor toQColor(int32_t color) { return toQColor(color, QGuiApplication::palette()); }

int32_t fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace vb
