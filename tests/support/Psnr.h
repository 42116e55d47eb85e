#pragma once
// How close a picture is to a reference (ImageMagick's scaling of the same file, say).
#include <QImage>

#include <cmath>

// The peak signal-to-noise ratio of `a` against `b` (of one size) over their red, green and
// blue, in dB (99 for equal pictures); 0 when their sizes differ.
inline double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double soma = 0;
    for (int l = 0; l < x.height(); ++l)
        for (int k = 0; k < x.width() * 3; ++k) {
            const double d = double(x.constScanLine(l)[k]) - double(y.constScanLine(l)[k]);
            soma += d * d;
        }
    const double media = soma / (double(x.width()) * x.height() * 3);
    return media == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / media);
}
