#pragma once
// Twips, the unit of places and sizes on the player's forms: 1440 per inch, 15 per pixel
// on a display of 96 dots per inch. The scale is a value that callers hold and pass on,
// so that a test or a display of another density can use its own.
#include <QRect>
#include <cstdint>

namespace vb {

struct Twips {
    int perPixel = 15;

    // Twips to whole pixels, rounded half to even as the platform's Long conversion.
    int toPixels(double twips) const;
    // Twips to pixels without rounding.
    double toPixelsF(double twips) const { return twips / perPixel; }
    // Pixels to twips (rounded to a whole twip).
    int32_t toTwips(double pixels) const;
    // A rectangle given in twips (left, top, width, height) in pixels.
    QRect toPixels(double left, double top, double width, double height) const;
};

} // namespace vb
