#pragma once
// An interlaced PNG (Adam7) read straight to a smaller size. Its rows come in seven passes,
// each over the whole picture, so that it cannot be read smaller row by row: Qt's reader
// holds the whole picture first (192 MB for a phone's photo of 48 million pixels, past what
// its reader may take). Here each pass's pixels are added, as they are read, into the sums
// of the smaller picture's pixel they fall in: what is held is the smaller picture's sums.
#include <QImage>
#include <QIODevice>
#include <QSize>

namespace controls {

// The most pixels lePngEntrelacado makes (16 bytes of sums each): a display's size and more.
inline constexpr qint64 kPixelsEntrelacadoReduzido = 4LL * 1024 * 1024;

// Whether the PNG in `dados` (from its start) is interlaced. The device's place is kept.
bool pngEntrelacado(QIODevice& dados);

// The interlaced PNG in `dados` (read from where the device stands, its start) averaged down
// to `alvo` (no larger than the picture, at most kPixelsEntrelacadoReduzido pixels): each
// pixel the mean of the part of the file's picture it covers. ARGB32 premultiplied when the
// file has a transparent colour or an alpha channel, else RGB32. A null picture when the
// file cannot be read so (cut, damaged, not interlaced).
QImage lePngEntrelacado(QIODevice& dados, const QSize& alvo);

} // namespace controls
