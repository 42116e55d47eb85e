#pragma once
// A PNG of a palette or of grey (a clip-art, a background of one colour exported by a drawing
// program: one byte a pixel or less, a few kilobytes for millions of pixels) read smaller row
// by row, its palette or grey expanded in each row as it is read and averaged into the rows
// of the smaller picture. Qt's reader, asked for a smaller picture of a palette, gives it
// back dithered into a palette of its own; read whole, a background of 8,000 x 6,000 pixels
// takes 192 MB. The same reading gives the part of a photo's PNG that a background shows at
// its own size, its rows read no further than the display shows.
#include <QImage>
#include <QIODevice>
#include <QRect>
#include <QSize>

namespace controls {

// Whether the PNG in `dados` (from its start) holds a palette or grey, not interlaced: what
// lePngReduzida reads. The device's place is kept.
bool pngDePaletaOuCinza(QIODevice& dados);

// The part `parte` (from the top-left corner) of the PNG in `dados` (read from where the
// device stands, its start), as stored, of any kind not interlaced (a photo's RGB too: the
// part of a background the display shows),
// averaged down to `alvo` (no larger than `parte`): ARGB32 premultiplied when the file has a
// transparent colour or an alpha channel, else RGB32. Only the rows of `parte` are read. A
// null picture when the file cannot be read so (cut, damaged, not such a PNG).
QImage lePngReduzida(QIODevice& dados, const QRect& parte, const QSize& alvo);

} // namespace controls
