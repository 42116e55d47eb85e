#pragma once
// Every file a user or a lesson names is opened for reading through here. A name may lead to
// something that is no file: a named pipe (FIFO), a device, a socket, or a link to one of
// them. Opening a pipe for reading waits until someone writes to it, so a lesson or a click
// on a listed name could hang the player for good. The name is opened without waiting,
// what was opened is checked, and anything but a regular file is refused before a byte is
// read; only then is the file made blocking again for its reader.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace paths {

// The reasons below are for the user, in Portuguese, and each names the file.

// Why the file `name` could not be read, the system having said `failure` (an errno value).
QString whyNotRead(const QString& name, int failure);
// Why the name leads to no regular file, without naming it ("não é um arquivo comum: é uma
// pasta"); empty for a regular file or a name that leads nowhere.
QString whyNotRegularFile(const QString& name);
// Why `reader` could not read the picture in the file `name`.
QString whyNotReadImage(const QImageReader& reader, const QString& name);
// The same, its reader having said `failure`.
QString whyNotReadImage(QImageReader::ImageReaderError failure, const QString& name);

// The descriptor (blocking again, close-on-exec) of `name` opened read-only when it leads
// to a regular file; otherwise -1 with errno saying why: EINVAL for anything that is no
// regular file (a pipe, a device, a socket, a folder), as the system says for the rest.
int openRegularFile(const QString& name, QString* error = nullptr);

// What makes a regular file of `bytes` bytes, of which `allocated` are written on the disk,
// hold nothing to play or read (for a sentence whose subject is the file, in Portuguese): it
// is empty, or most of it is holes (a sparse file: one of 16 GiB made by truncate has no
// block written, every byte read from it is a zero, and a media pipeline or a picture reader
// goes over it for minutes looking for data). Empty when it may be read. A compressing file
// system keeps a file in fewer blocks than its size, never in an eighth of it for a sound, a
// film or a picture, already compressed.
QString hollowFile(qint64 bytes, qint64 allocated);
// The same for the regular file open on `fd`, from what the system says of it.
QString hollowFile(int fd);
// The sentence that says the file `name` holds nothing to read (hollowFile); empty when it
// may be read.
QString whyHollowFile(const QString& name, qint64 bytes, qint64 allocated);
QString whyHollowFile(const QString& name, int fd);

// Opens `file` (its name set) read-only. False, with the file closed and `error` (when
// given) saying why, when the name is empty, is missing, cannot be opened or leads to
// anything but a regular file. The file is opened through its descriptor, so it no longer
// holds its name: a picture reader is pointed at it with readFrom.
bool openForReading(QFile& file, QString* error = nullptr);

// The most bytes a picture file is read with. A reader may go through a whole file before it
// decodes a pixel (the GIF reader looks for every frame to tell the picture's size: a sparse
// file of 2 GiB named as a GIF held the player 14 s); a phone's photo saved as PNG, a
// camera's JPEG of 108 million pixels or an animation of a screen's recording is a few tens
// of megabytes.
inline constexpr qint64 kBytesFiguraMaximos = 128LL * 1024 * 1024;

// Why a picture file of `bytes` bytes is not read (for the console, in Portuguese, without
// the file's name); empty when it may be.
QString pictureFileTooLong(qint64 bytes);

// The sentence that says the picture `name` is not read, `why` (pictureFileTooLong) being the
// reason.
QString whyPictureRefused(const QString& name, const QString& why);

// Points `reader` at `file`, opened by openForReading from `name`, unless the file holds
// more than kBytesFiguraMaximos bytes or nothing to read (hollowFile): then false, the
// reader left without a file, and `why` (when given) saying so (pictureFileTooLong). With `format` given, the
// file is read in it; otherwise, as for a reader given the name itself, the contents
// decide, and a format they do not tell is taken from the name's ending. The picture is read
// upright by readUpright: the orientation a camera noted in it is applied (its size, as the
// reader tells it, is the size as stored).
bool readFrom(QImageReader& reader, QFile& file, const QString& name, const QByteArray& format = {},
              QString* why = nullptr);

// The turn that makes the picture `reader` is pointed at upright, as its file notes it: a
// JPEG's EXIF orientation, as its reader tells it, or a PNG's eXIf chunk, which its reader
// does not read (pngExifOrientation). A reader given a smaller size scales the picture as
// stored, before it is turned.
QImageIOHandler::Transformations orientationOf(QImageReader& reader);

// `image` turned by `turn` (mirrored or flipped first, then turned a quarter clockwise, as Qt
// turns a JPEG).
QImage turned(QImage image, QImageIOHandler::Transformations turn);

// The picture `reader` (set up by readFrom) decodes, upright (orientationOf): every place a
// picture is read turns it by the same rule.
QImage readUpright(QImageReader& reader);

// A picture's decoder (libpng, libjpeg) complained of the file it read on this thread (cut,
// damaged): what it gave may be only part of the picture. Said by the hook that takes the
// decoder's own English line; decoderComplaints() counts them, so that the reader of a lesson's
// picture can tell whether its decoding drew any.
void noteDecoderComplaint();
quint64 decoderComplaints();

// Whether `name` leads to a regular file that can be opened for reading (opened and
// closed again through openForReading).
bool readableFile(const QString& name);

// The most pixels a picture a lesson or a user names is decoded with (a picture of
// 4,096 × 4,096 takes its reader about half a second). A small file may declare a huge
// picture: a complete PNG of one colour, 30,000 × 30,000 pixels, is a few hundred kilobytes
// and takes its reader seconds and gigabytes to inflate; a JPEG of a few hundred bytes whose
// header says 26 million pixels, a second. A JPEG is decoded at a half, a quarter or an
// eighth of its size (its decoder skips the work), the largest of these within the bound:
// a camera's photo of 24 million pixels is read at 6 million.
inline constexpr qint64 kPixelsMaximos = 16LL * 1024 * 1024;
// Decoded at an eighth, a JPEG's decoder still goes over every block of the picture its
// header declares (a header of 633 bytes that says 13,241 × 35,248 took 1.1 to 1.7 s): a
// JPEG is read up to this many declared pixels (a phone's photo of 108 million is within).
inline constexpr qint64 kPixelsJpegDeclarados = 8 * kPixelsMaximos;

// The size a picture whose header declares `size` pixels in `format` (as QImageReader
// names formats) is decoded at within kPixelsMaximos: its own size within them; a JPEG of
// at most kPixelsJpegDeclarados at the largest of a half, a quarter or an eighth of it
// within them (rounded up as the decoder rounds its reduced size); otherwise an invalid size.
QSize sizeWithinPixelBound(const QSize& size, const QByteArray& format);

// Whether the picture `reader` is pointed at is an uncompressed BMP whose file is shorter
// than the rows its header declares (by more than a row): its reader would make the whole
// picture and fill it from nothing (a header declaring 56,692 × 485 over 64 bytes took a
// second and a hundred megabytes). Reads the header only; the reader's place is kept.
bool bmpWithoutItsRows(QImageReader& reader);

// Whether the picture `reader` is pointed at is a JPEG whose file is too short for the
// picture its header declares: its coded data, from its first scan to its end, hold fewer
// than one bit for each block of 8 × 8 pixels declared, the least a Huffman code spends on a
// block (a photo spends a few bits a pixel, a picture of one colour a few bits a block). Its
// decoder would go over every block declared, filling what the file lacks (a header of 633
// bytes that says 32,146 × 1,949 took a second and 152 MB decoded at an eighth). Reads the
// headers only; the reader's place is kept.
bool jpegWithoutItsData(QImageReader& reader);

// Whether the picture `reader` is pointed at is a GIF whose file is too short for the
// picture its header declares: a code of its compressed data takes at least three bits and
// stands for at most 4,096 pixels (the most entries its dictionary holds), while its reader
// makes the whole picture and fills it from nothing (35 bytes that say 1,810 × 6,619 took
// the editor's insertion 1.6 s and 107 MB).
bool gifWithoutItsData(QImageReader& reader);

// Whether the picture `reader` is pointed at is a PNG that ends without its closing chunk (a
// file cut short). Reads the file's last bytes only; the reader's place is kept.
bool pngCutShort(QImageReader& reader);

// Whether the picture `reader` is pointed at is a PNG whose file cannot hold the photo its
// header declares: it ends without the PNG's closing chunk (a file cut short), or it holds
// less than a byte for every eight pixels declared. A phone's photo saved as PNG holds one
// to three bytes a pixel; a file of zeros that inflates to millions of pixels holds a byte
// for hundreds of them, and its reader goes over every one (48 million took two seconds).
// Reads the file's last bytes only; the reader's place is kept.
bool pngShortOfItsPhoto(QImageReader& reader);

// Whether the picture `reader` is pointed at lacks the data of the pixels its header
// declares: a BMP without its rows (bmpWithoutItsRows), a JPEG or a GIF without its data
// (jpegWithoutItsData, gifWithoutItsData).
bool pictureWithoutItsData(QImageReader& reader);

// Why a picture whose header declares `size` pixels is not decoded, for the console (in
// Portuguese, without the file's name), as every reader of a lesson's picture says it: its
// file lacks the data of the pixels it declares; reading them would pass what a picture may
// read.
QString whyWithoutItsData(const QSize& size);
QString whyTooManyPixels(const QSize& size);
// The same for a picture whose reader gave nothing, after its reader's `erro`.
QString motivoFiguraIlegivel(const QString& erro);

// Whether the picture `reader` is pointed at, from the file `name`, may be decoded: its file
// holds the data of the pixels its header (read before a pixel is decoded) declares
// (pictureWithoutItsData), and that header declares at most kPixelsMaximos pixels, or it is
// a JPEG of at most kPixelsJpegDeclarados that `reader` is then set to decode within them
// (sizeWithinPixelBound).
// Otherwise false with `error` (when given) saying so, and `why` (when given) saying it for
// the console (whyWithoutItsData, whyTooManyPixels). A header that declares no size passes:
// the reader refuses it itself.
bool withinPixelBound(QImageReader& reader, const QString& name, QString* error = nullptr, QString* why = nullptr);

// The picture in the file `name` (a null picture when it cannot be read or declares more
// than kPixelsMaximos pixels, see `error`; a large JPEG smaller, see withinPixelBound), read
// through openForReading. `format` forces a format ("BMP"); empty, the format is found from
// the contents and the name. When it is null, `why` (when given) says why for the console,
// in the words every reader of a lesson's picture uses for that reason (empty for a name
// that leads nowhere).
QImage readImage(const QString& name, const char* format = nullptr, QString* error = nullptr, QString* why = nullptr);

} // namespace paths
