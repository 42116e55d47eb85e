#pragma once
// A photo or clip-art saved as PNG (RGB or RGBA, 8 or 16 bits a sample, plain or interlaced)
// read straight to a smaller size.
// A PNG cannot be decoded smaller: each of its rows is inflated, unfiltered and averaged
// into the picture shown. Qt's reader does the three one after another on one thread (a
// phone's photo of 48 million pixels took it well over a second); here the inflating runs
// on the calling thread while another thread unfilters the rows and averages them, a few
// rows at a time, so that the reading takes about as long as the inflating alone. The
// zlib stream's and the chunks' checksums are not computed: a damaged file shows as far as
// its data go, as a broken photo does in any viewer, and the bounds on what a file may make
// the reader go through are checked before (CacheFiguras).
#include <QIODevice>
#include <QImage>
#include <QSize>

namespace controls {

// Whether the PNG in `dados` (from its start) is of the kind lePngReduzido reads, not
// interlaced. The device's place is kept.
bool pngDeFoto(QIODevice& dados);

// The picture of the PNG in `arquivo` (a file or a text's picture bytes, read from its
// start) averaged down to `alvo` (each pixel of it the mean of the part of the file's
// picture it covers, as a box filter scales): RGB32 for a picture without alpha, ARGB32 for
// one with it or with a transparent colour. A null picture when the file is not of that kind or cannot be read to its
// end: its caller reads it the usual way, with its complaints. No more rows are inflated
// than the picture declares, whatever its stream would give. An interlaced picture's seven
// passes are added, as their rows come, into the sums of the smaller picture's pixels, at most
// kPixelsEntrelacadoReduzido of them.
QImage lePngReduzido(QIODevice& arquivo, const QSize& alvo);

} // namespace controls
