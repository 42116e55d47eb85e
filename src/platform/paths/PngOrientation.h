#pragma once
// The orientation a camera or a phone noted in a PNG file. Qt's PNG reader does not read the
// file's EXIF chunk (eXIf), so a phone's photo saved as PNG would be shown on its side where
// the same photo as JPEG is shown upright. The chunk is found and read here, within bounds:
// its length and offsets come from the file and may lie.
#include <QByteArrayView>
#include <QImageIOHandler>
#include <QIODevice>

namespace paths {

// The most chunks passed over before the picture's data (IDAT) in looking for the eXIf chunk
// (a PNG saved by a camera, an editor or a phone holds a handful).
inline constexpr int kPedacosAntesDosDados = 256;
// The most bytes of an eXIf chunk read: its first directory, where the orientation lies,
// comes first; what follows (a thumbnail, makers' notes) is not read.
inline constexpr qint64 kBytesExifLidos = 64 * 1024;

// The orientation noted in the EXIF data `tiff` (a TIFF header and its first directory,
// with or without the "Exif\0\0" that starts a JPEG's segment), as Qt names the turns;
// TransformationNone when none is noted, or the data lie about their offsets or are cut.
QImageIOHandler::Transformations exifOrientation(QByteArrayView tiff);

// The orientation noted in the eXIf chunk of the PNG file `device` is set at, before its
// picture's data; TransformationNone when it is no PNG, has no such chunk there, or the
// chunk cannot be read. The device's place is kept.
QImageIOHandler::Transformations pngExifOrientation(QIODevice& device);

} // namespace paths
