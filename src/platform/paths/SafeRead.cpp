/*
 * Opens files so that a pipe or a device cannot stall the program, and prepares pictures so that
 * their declared size is checked before they are decoded. readImage shows the whole path:
 * openForReading yields a regular file, readFrom refuses overlong or hollow ones and sets up the
 * reader, withinPixelBound weighs the declared size against the bytes present and may ask for a
 * smaller picture, and readUpright decodes and turns it. That order matters, since the bounds must
 * be settled before pixels are allocated. Of the optional messages, `error` is a full sentence
 * naming the file and `why` a bare reason.
 */
#include "platform/paths/SafeRead.h"

#include "platform/paths/PngOrientation.h"
#include "platform/paths/PngTransparentColour.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

namespace {

// The result is false whatever happens, so a bool function can report and leave in one statement;
// a null `error` just drops the text.
bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// What a node that is no regular file is, for a user.
QString kindOfNode(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("é uma pasta");
    if (S_ISFIFO(mode))
        return QStringLiteral("é um canal de comunicação (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("é um dispositivo");
    if (S_ISSOCK(mode))
        return QStringLiteral("é um soquete");
    return QStringLiteral("não guarda dados que se possam ler");
}

QString naoRegular(mode_t mode)
{
    return QStringLiteral("não é um arquivo comum: %1").arg(kindOfNode(mode));
}

} // namespace

QString whyNotRegularFile(const QString& name)
{
    // An empty answer means either a regular file or a name that stat could not look up, so it
    // does not prove that the file exists. Symbolic links are followed.
    struct stat st {};
    if (name.isEmpty() || ::stat(QFile::encodeName(name).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return naoRegular(st.st_mode);
}

QString whyNotRead(const QString& name, int failure)
{
    // The code comes as an argument instead of being read from errno, so callers can pass one
    // saved earlier or one of their own choosing, such as EIO or ENOENT.
    switch (failure) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("O arquivo %1 não existe.").arg(name);
    case EACCES:
    case EPERM:
        return QStringLiteral("O arquivo %1 não pode ser lido: falta permissão para lê-lo.").arg(name);
    case EISDIR:
        return QStringLiteral("%1 não é um arquivo comum: é uma pasta.").arg(name);
    case ENXIO:
    case ENODEV:
        // A socket, or a device with nothing behind it.
        return QStringLiteral("%1 não é um arquivo comum.").arg(name);
    case ELOOP:
        return QStringLiteral("O arquivo %1 não pode ser lido: seu nome leva a atalhos que voltam sobre si.").arg(name);
    case ENAMETOOLONG:
        return QStringLiteral("O arquivo %1 não pode ser lido: seu nome é longo demais.").arg(name);
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("O arquivo %1 não pode ser lido agora: o sistema não tem recursos livres.").arg(name);
    default:
        return QStringLiteral("O arquivo %1 não pode ser lido (erro %2 do sistema).").arg(name).arg(failure);
    }
}

QString whyNotReadImage(const QImageReader& reader, const QString& name) { return whyNotReadImage(reader.error(), name); }

QString whyNotReadImage(QImageReader::ImageReaderError failure, const QString& name)
{
    switch (failure) {
    case QImageReader::FileNotFoundError:
        return whyNotRead(name, ENOENT);
    case QImageReader::DeviceError:
        return QStringLiteral("O arquivo %1 não pode ser lido até o fim.").arg(name);
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("O arquivo %1 não é uma figura num formato conhecido.").arg(name);
    case QImageReader::InvalidDataError:
        return QStringLiteral("A figura %1 não pode ser lida: seus dados estão danificados.").arg(name);
    default:
        return QStringLiteral("A figura %1 não pode ser lida.").arg(name);
    }
}

int openRegularFile(const QString& name, QString* error)
{
    // errno is part of the result on this path too, as a caller may look at it after getting -1.
    if (name.isEmpty()) {
        errno = ENOENT;
        refuse(error, QStringLiteral("Nenhum arquivo foi indicado."));
        return -1;
    }
    // Without waiting: a pipe would otherwise hold the open until someone writes to it.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Building the message can change errno, so it is saved first and put back last.
        const int failure = errno;
        refuse(error, whyNotRead(name, failure));
        errno = failure;
        return -1;
    }
    // The open descriptor is examined, not the name: what is checked is then what will be read,
    // even if the name is pointed elsewhere meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(error, QStringLiteral("%1 %2.").arg(name, naoRegular(st.st_mode)));
        errno = EINVAL;
        return -1;
    }
    // Not waiting was needed for the open alone; the flag is cleared so that later reads through
    // this descriptor are ordinary blocking ones.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int failure = errno;
        ::close(fd);
        refuse(error, whyNotRead(name, failure));
        errno = failure;
        return -1;
    }
    // The descriptor now belongs to the caller, who must close it or hand it on.
    return fd;
}

QString hollowFile(qint64 bytes, qint64 allocated)
{
    if (bytes <= 0)
        return QStringLiteral("está vazio");
    // A small file's holes cost nothing to read; only a large one is judged by its blocks.
    constexpr qint64 kBytesJulgados = 1 << 20;
    // An eighth of the size on disk is enough: an 80 MB file with 10 MB allocated passes, one with
    // 4 MB does not. The margin leaves room for files with some holes and for file systems that
    // compress.
    if (bytes < kBytesJulgados || allocated >= bytes / 8)
        return {};
    // The size is rounded up and the allocated part down, so a few stored kilobytes show as 0 MB.
    return QStringLiteral("tem %1 MB, mas só %2 MB estão gravados no disco: o resto são buracos, sem dados")
        .arg((bytes + (1 << 20) - 1) >> 20)
        .arg(allocated >> 20);
}

QString hollowFile(int fd)
{
    struct stat st {};
    // A failed fstat counts as not hollow here, leaving the trouble to the read that follows; the
    // overload of whyHollowFile that takes a descriptor reports it instead.
    if (::fstat(fd, &st) != 0)
        return {};
    // st_blocks counts units of 512 bytes, whatever the file system's own block size.
    return hollowFile(qint64(st.st_size), qint64(st.st_blocks) * 512);
}

QString whyHollowFile(const QString& name, qint64 bytes, qint64 allocated)
{
    const QString oco = hollowFile(bytes, allocated);
    return oco.isEmpty() ? QString() : QStringLiteral("O arquivo %1 %2.").arg(name, oco);
}

QString whyHollowFile(const QString& name, int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return whyNotRead(name, errno);
    return whyHollowFile(name, qint64(st.st_size), qint64(st.st_blocks) * 512);
}

bool openForReading(QFile& file, QString* error)
{
    // QFile does not open again while it is open, so a file handed in open is closed and starts
    // over from its name.
    if (file.isOpen())
        file.close();
    const int fd = openRegularFile(file.fileName(), error);
    if (fd < 0)
        return false;
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds and closes it itself;
    // callers must not close it separately.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, whyNotRead(file.fileName(), EIO));
    }
    return true;
}

QString pictureFileTooLong(qint64 bytes)
{
    if (bytes <= kBytesFiguraMaximos)
        return {};
    // Rounded up to whole megabytes: 100 MB and one byte is reported as 101 MB.
    return QStringLiteral("o arquivo tem %1 MB, mais do que uma figura pode ter").arg((bytes + (1 << 20) - 1) >> 20);
}

QString whyPictureRefused(const QString& name, const QString& why)
{
    return QStringLiteral("A figura %1 não pode ser lida: %2.").arg(name, why);
}

bool readFrom(QImageReader& reader, QFile& file, const QString& name, const QByteArray& format, QString* why)
{
    // `file` must already be open, since the hollow test needs its handle. On refusal the reader
    // is left without a device, so a caller that goes on regardless cannot decode the file.
    if (const QString longo = pictureFileTooLong(file.size()); !longo.isEmpty()) {
        reader.setDevice(nullptr);
        return refuse(why, longo);
    }
    if (const QString oco = hollowFile(file.handle()); !oco.isEmpty()) {
        reader.setDevice(nullptr);
        return refuse(why, QStringLiteral("o arquivo ") + oco);
    }
    reader.setDevice(&file);
    // A photo whose camera noted how it was held is read upright, wherever it is read.
    reader.setAutoTransform(true);
    // A format given by the caller is taken as it is, without asking whether the data match; a
    // mismatch shows only when the picture is read.
    if (!format.isEmpty()) {
        reader.setFormat(format);
        return true;
    }
    // The content is tried first and the suffix only when it is not recognised, so a JPEG named
    // .bmp still reads. Setting the device again discards the handler state of the failed attempt.
    // True means only that the reader is set up, not that the picture can be decoded.
    if (!reader.canRead()) {
        reader.setDevice(&file);
        reader.setFormat(QFileInfo(name).suffix().toLower().toLatin1());
    }
    return true;
}

QImageIOHandler::Transformations orientationOf(QImageReader& reader)
{
    // A reader that turns pictures itself (JPEG) tells its own; a PNG's reader reads no
    // orientation, and its file is looked at here.
    if (reader.supportsOption(QImageIOHandler::ImageTransformation) || reader.format() != "png" || !reader.device())
        return reader.transformation();
    return pngExifOrientation(*reader.device());
}

QImage turned(QImage image, QImageIOHandler::Transformations turn)
{
    // A null picture passes through, so readUpright can hand on a failed read without a test of
    // its own.
    if (image.isNull() || turn == QImageIOHandler::TransformationNone)
        return image;
    // Qt's combined turns are sums of these flags: 270 degrees is mirror, flip and a quarter turn.
    // The quarter turn must come last, as the flags define it; done first, FlipAndRotate90 would
    // come out as MirrorAndRotate90.
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QImage readUpright(QImageReader& reader)
{
    // Asked before the picture is read: the reader's own turn is applied by the reader.
    const QImageIOHandler::Transformations own = reader.supportsOption(QImageIOHandler::ImageTransformation)
                                                   ? QImageIOHandler::TransformationNone
                                                   : orientationOf(reader);
    // A 16-bit RGB PNG with a transparent colour, which Qt's reader garbles, is read right.
    if (QImage keyed = readPngWithKey16(reader); !keyed.isNull())
        return turned(std::move(keyed), own);
    // For a reader that turns pictures itself `own` is none, so nothing is turned twice. After a
    // null result the reader still holds the error for the caller to ask.
    return turned(reader.read(), own);
}

namespace {

// One counter for each thread, so complaints from decoding elsewhere do not mix in. It is not
// reset: only the difference between two readings on the same thread tells anything.
thread_local quint64 t_decoderComplaints = 0;

} // namespace

void noteDecoderComplaint()
{
    ++t_decoderComplaints;
}

quint64 decoderComplaints()
{
    return t_decoderComplaints;
}

bool readableFile(const QString& name)
{
    QFile file(name);
    // The file is really opened and closed again when `file` goes out of scope; the answer holds
    // only for that moment.
    return openForReading(file);
}

QSize sizeWithinPixelBound(const QSize& size, const QByteArray& format)
{
    // Multiplied in 64 bits: 60000 × 60000 is already more than an int holds. An invalid size goes
    // back as it came, so callers must test for that before taking an invalid result as a refusal.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!size.isValid() || pixels <= kPixelsMaximos)
        return size;
    // Only JPEG gets a second chance, because its decoder can shrink by 2, 4 or 8 while decoding
    // and so need not build the full picture first.
    if (pixels > kPixelsJpegDeclarados || format != "jpeg")
        return QSize();
    // The smallest sufficient divisor wins: for ten times the bound, 2 leaves 2.5 times and 4
    // leaves 0.625, so 4 is taken. More than 64 times the bound is refused even at 8.
    int divisor = 2;
    while (divisor < 8 && pixels / (qint64(divisor) * divisor) > kPixelsMaximos)
        divisor *= 2;
    if (pixels / (qint64(divisor) * divisor) > kPixelsMaximos)
        return QSize();
    // Rounded up, so a side is not lost to zero: 1001 points divided by 4 give 251.
    return QSize((size.width() + divisor - 1) / divisor, (size.height() + divisor - 1) / divisor);
}

bool bmpWithoutItsRows(QImageReader& reader)
{
    QIODevice* device = reader.device();
    // False means that nothing is known against the file, not that it is complete; the sibling
    // checks for JPEG and GIF answer the same way.
    if (!device || device->isSequential() || reader.format() != "bmp")
        return false;
    // The reader has read past the header to tell the picture's size.
    const qint64 place = device->pos();
    if (!device->seek(0))
        return false;
    const QByteArray header = device->read(34);
    device->seek(place);
    if (header.size() < 34 || !header.startsWith("BM"))
        return false;
    // BMP numbers are little-endian, so the loop starts at the highest byte: 36 00 00 00 in
    // hexadecimal gives 54. `at + bytes` must stay within the 34 bytes read.
    const auto le = [&header](int at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | quint8(header[at + i]);
        return v;
    };
    const quint32 infoSize = le(14, 4);
    const quint32 compression = le(30, 4);
    // The headers of Windows 3 and later; only the uncompressed kinds (plain rows, rows
    // with bit fields) have a size known from the header.
    if (infoSize < 40 || (compression != 0 && compression != 3 && compression != 6))
        return false;
    const qint64 width = qint32(le(18, 4));
    // A negative height marks rows stored from the top down. It is widened before abs, as the
    // lowest 32-bit value has no positive counterpart in 32 bits.
    const qint64 height = std::abs(qint64(qint32(le(22, 4))));
    const qint64 bits = le(28, 2);
    if (width <= 0 || height == 0 || bits == 0)
        return false;
    // Rows are padded to four bytes: 5 points of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // 16 bytes.
    const qint64 row = (width * bits + 31) / 32 * 4;
    // The last row is not demanded, so a file cut within it is still accepted: ten rows of 16
    // bytes from offset 54 need 54 + 9 × 16 = 198 bytes.
    return device->size() < qint64(le(10, 4)) + row * (height - 1);
}

bool jpegWithoutItsData(QImageReader& reader)
{
    QIODevice* device = reader.device();
    // Asked before the device's place is noted, because finding the size may itself read from the
    // device.
    const QSize size = reader.size();
    if (!device || device->isSequential() || reader.format() != "jpeg" || !size.isValid())
        return false;
    // The reader has read past the headers to tell the picture's size.
    const qint64 place = device->pos();
    // The segments before the first scan, each a marker and its length, are passed over to
    // the scan's coded data (a camera's file holds a few dozen; a file of more is left to
    // its decoder).
    qint64 at = 2;
    qint64 dataStart = -1;
    for (int segment = 0; segment < 1000 && dataStart < 0; ++segment) {
        if (!device->seek(at))
            break;
        const QByteArray head = device->read(4);
        if (head.size() < 4 || quint8(head[0]) != 0xFF)
            break;
        const quint8 marker = quint8(head[1]);
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to 2 + 2 + 16 = 20. Less than 2 cannot be a length and ends the walk.
        const qint64 length = (quint8(head[2]) << 8) | quint8(head[3]);
        if (length < 2)
            break;
        at += 2 + length;
        // 0xDA starts a scan; `at` has already passed its header, so it stands at the coded data.
        if (marker == 0xDA)
            dataStart = at;
    }
    device->seek(place);
    if (dataStart < 0)
        return false;
    // Less than one bit for each 8 × 8 block is too little: 800 × 600 makes 100 × 75 = 7500
    // blocks, so at least 938 bytes must follow the scan's header.
    const qint64 blocks = ((qint64(size.width()) + 7) / 8) * ((qint64(size.height()) + 7) / 8);
    return (device->size() - dataStart) * 8 < blocks;
}

bool gifWithoutItsData(QImageReader& reader)
{
    QIODevice* device = reader.device();
    const QSize size = reader.size();
    if (!device || device->isSequential() || reader.format() != "gif" || !size.isValid())
        return false;
    // A GIF code takes at least 3 bits and stands for at most 4096 points: 300 bytes give 800
    // codes, or 3,276,800 points. Headers are counted as codes too, which errs towards accepting.
    const qint64 codes = device->size() * 8 / 3;
    return qint64(size.width()) * size.height() > codes * 4096;
}

bool pngCutShort(QImageReader& reader)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential() || reader.format() != "png")
        return false;
    static const QByteArray closing = QByteArray::fromHex("0000000049454e44ae426082");
    const qint64 place = device->pos();
    // Only the file's very last bytes are compared; the chunks are not walked. A file shorter than
    // the closing bytes fails the seek and counts as cut.
    const bool closed = device->seek(device->size() - closing.size()) && device->read(closing.size()) == closing;
    device->seek(place);
    return !closed;
}

bool pngShortOfItsPhoto(QImageReader& reader)
{
    QIODevice* device = reader.device();
    const QSize size = reader.size();
    if (!device || device->isSequential() || reader.format() != "png" || !size.isValid())
        return false;
    // One bit a point is a measure for photos: 1000 × 1000 needs 125,000 bytes. A flat drawing may
    // properly compress below that, so pictureWithoutItsData does not include this test.
    return pngCutShort(reader) || device->size() * 8 < qint64(size.width()) * size.height();
}

bool pictureWithoutItsData(QImageReader& reader)
{
    return bmpWithoutItsRows(reader) || jpegWithoutItsData(reader) || gifWithoutItsData(reader);
}

QString whyWithoutItsData(const QSize& size)
{
    return QStringLiteral("o arquivo não tem os %1 × %2 pontos que declara").arg(size.width()).arg(size.height());
}

QString whyTooManyPixels(const QSize& size)
{
    return QStringLiteral("ler os seus %1 × %2 pontos passaria do que uma figura pode ler")
        .arg(size.width())
        .arg(size.height());
}

QString motivoFiguraIlegivel(const QString& erro)
{
    return QStringLiteral("o arquivo não pôde ser lido como figura: %1").arg(erro);
}

bool withinPixelBound(QImageReader& reader, const QString& name, QString* error, QString* why)
{
    // When the reader cannot tell the size beforehand, there is nothing to measure, and the
    // picture is let through to the decoder.
    const QSize size = reader.size();
    if (!size.isValid())
        return true;
    // A file that lacks what it declares is named so whatever size it declares.
    if (pictureWithoutItsData(reader)) {
        refuse(why, whyWithoutItsData(size));
        return refuse(error, QStringLiteral("A figura %1 está incompleta: o arquivo não tem os %2 × %3 pontos que declara.")
                                 .arg(name)
                                 .arg(size.width())
                                 .arg(size.height()));
    }
    const QSize within = sizeWithinPixelBound(size, reader.format());
    if (!within.isValid()) {
        refuse(why, whyTooManyPixels(size));
        return refuse(error, QStringLiteral("A figura %1 é grande demais: tem %2 × %3 pontos, mais do que uma figura pode ter.")
                                 .arg(name)
                                 .arg(size.width())
                                 .arg(size.height()));
    }
    // The limit lives in the reader's scaled size, so a caller that sets its own afterwards
    // replaces it. reader.size() still tells the declared size.
    if (within != size)
        reader.setScaledSize(within);
    return true;
}

QImage readImage(const QString& name, const char* format, QString* error, QString* why)
{
    // Declared before the reader, so it is destroyed after it: the reader keeps only a pointer to
    // this file.
    QFile file(name);
    if (!openForReading(file, error)) {
        // The name is looked at again for the short reason; for a missing file or one without
        // permission that reason is empty, and only `error` explains.
        refuse(why, whyNotRegularFile(name));
        return QImage();
    }
    QImageReader reader;
    QString tooLong;
    if (!readFrom(reader, file, name, format ? QByteArray(format) : QByteArray(), &tooLong)) {
        refuse(why, tooLong);
        refuse(error, whyPictureRefused(name, tooLong));
        return QImage();
    }
    if (!withinPixelBound(reader, name, error, why))
        return QImage();
    QImage image = readUpright(reader);
    if (image.isNull()) {
        // Only here has the decoder itself failed, so its own words go into `why`, while `error`
        // gets the sentence chosen by kind of failure.
        refuse(why, motivoFiguraIlegivel(reader.errorString()));
        if (error)
            *error = whyNotReadImage(reader, name);
    }
    return image;
}

} // namespace paths
