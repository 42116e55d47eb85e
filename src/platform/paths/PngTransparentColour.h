#pragma once
// RGB PNGs of 16 bits a sample with a transparent colour (a tRNS chunk: a clip-art's ground,
// saved by a scanner's or a raw converter's tool). Qt's PNG reader gives such a file back
// with its channels shifted (alpha in place of red, and so on): a garbled picture. Read here
// by Qt's reader without that chunk, which it reads right, and the pixels of that colour
// made transparent afterwards, at the file's own size, before any part is cut out or the
// picture is scaled.
#include <QImage>
#include <QImageReader>

namespace paths {

// The picture `reader` (pointed at a PNG file or bytes, not yet read) holds, when it is an
// RGB PNG of 16-bit samples with a transparent colour, read right: as ARGB32, that colour's
// pixels transparent, the reader's part (clipRect) cut out and scaled (scaledSize) as the
// reader itself does; as stored, not turned. A null picture for any other file, or one that
// cannot be read so (its reader then reads it, with its own complaint). The device's place
// is kept.
QImage readPngWithKey16(QImageReader& reader);

} // namespace paths
