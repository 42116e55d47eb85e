/*
 * Scales by perPixel and rounds through CLng; a rectangle's four numbers are rounded separately,
 * so its far edge can shift.
 */
#include "Twips.h"

#include "Conversions.h"

namespace vb {

int Twips::toPixels(double twips) const { return CLng(twips / perPixel); }

int32_t Twips::toTwips(double pixels) const { return CLng(pixels * perPixel); }

QRect Twips::toPixels(double left, double top, double width, double height) const
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace vb
