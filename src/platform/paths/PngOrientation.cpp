/*
 * Walks a PNG's chunks from the signature on, and turns the orientation found in the eXIf chunk's
 * TIFF directory into Qt's flags. pngExifOrientation does the device work and hands the chunk's
 * bytes, capped, to exifOrientation, which works on memory alone. Whatever either cannot follow
 * ends as TransformationNone, so a caller cannot tell a damaged note from an absent one. No state
 * is kept between calls.
 */
#include "platform/paths/PngOrientation.h"

#include <QByteArray>

#include <algorithm>

namespace paths {

namespace {

// The orientation tag's values 1 to 8, as Qt's JPEG reader turns them.
QImageIOHandler::Transformations doValor(quint16 valor)
{
    // Value 1 and any number outside 1 to 8 fall to the default and turn nothing.
    switch (valor) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

// Each byte goes through quint8 first: a plain char may be signed, and 0xFF would otherwise spread
// ones over the higher bytes. The caller must hold four bytes at `p`.
quint32 be32(const char* p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8)
         | quint32(quint8(p[3]));
}

} // namespace

QImageIOHandler::Transformations exifOrientation(QByteArrayView tiff)
{
    // Offsets in the data count from the TIFF header, so the prefix has to go before any is used.
    // The lengths are given because these literals hold zero bytes.
    if (tiff.startsWith(QByteArrayView("Exif\0\0", 6)))
        tiff = tiff.sliced(6);
    const qint64 tamanho = tiff.size();
    if (tamanho < 8)
        return QImageIOHandler::TransformationNone;
    bool le;
    if (tiff.startsWith(QByteArrayView("II*\0", 4)))
        le = true;
    else if (tiff.startsWith(QByteArrayView("MM\0*", 4)))
        le = false;
    else
        return QImageIOHandler::TransformationNone;
    // Every read is checked against the data's end: an offset or a count may lie.
    const auto u16 = [&](qint64 em) {
        // Neither lambda checks its place: the tests on `tamanho` and `diretorio` and the cap on
        // `entradas` must come before the reads they cover.
        const quint8 a = quint8(tiff[em]), b = quint8(tiff[em + 1]);
        return le ? quint16(a | (b << 8)) : quint16((a << 8) | b);
    };
    const auto u32 = [&](qint64 em) {
        return le ? quint32(u16(em)) | (quint32(u16(em + 2)) << 16) : (quint32(u16(em)) << 16) | quint32(u16(em + 2));
    };
    const qint64 diretorio = u32(4);
    // A directory below 8 would overlap the header, and its two count bytes must fit. The sum is
    // 64-bit, so an offset near 2^32 does not wrap.
    if (diretorio < 8 || diretorio + 2 > tamanho)
        return QImageIOHandler::TransformationNone;
    // The declared count is cut to the whole 12-byte entries present: 26 bytes with the directory
    // at 8 leave (26 - 8 - 2) / 12 = 1, whatever the count says.
    const qint64 entradas = std::min<qint64>(u16(diretorio), (tamanho - diretorio - 2) / 12);
    for (qint64 i = 0; i < entradas; ++i) {
        // An entry holds its tag at 0, type at 2, count at 4 and value at 8. The first 0x0112
        // entry decides, even when its type or count is wrong.
        const qint64 entrada = diretorio + 2 + 12 * i;
        // Tag 0x0112, one SHORT held in the entry itself.
        if (u16(entrada) == 0x0112)
            return u16(entrada + 2) == 3 && u32(entrada + 4) == 1 ? doValor(u16(entrada + 8))
                                                                  : QImageIOHandler::TransformationNone;
    }
    return QImageIOHandler::TransformationNone;
}

QImageIOHandler::Transformations pngExifOrientation(QIODevice& device)
{
    // A sequential device can neither be walked by seeking nor be put back in its place.
    if (device.isSequential() || !device.isReadable())
        return QImageIOHandler::TransformationNone;
    const qint64 lugar = device.pos();
    const qint64 tamanho = device.size();
    QImageIOHandler::Transformations giro = QImageIOHandler::TransformationNone;
    if (device.seek(0) && device.read(8) == QByteArrayView("\x89PNG\r\n\x1a\n", 8)) {
        qint64 em = 8;
        for (int pedaco = 0; pedaco < kPedacosAntesDosDados && em + 8 <= tamanho && device.seek(em); ++pedaco) {
            const QByteArray cabeca = device.read(8);
            if (cabeca.size() < 8)
                break;
            const quint32 comprimento = be32(cabeca.constData());
            const QByteArrayView tipo = QByteArrayView(cabeca).sliced(4);
            // A chunk's length is at most 2^31 - 1; past the data, the orientation is not
            // looked for (a reader shows what it has decoded by then).
            if (comprimento > 0x7FFFFFFFu || tipo == "IDAT" || tipo == "IEND")
                break;
            if (tipo == "eXIf") {
                // The loop's condition keeps `tamanho - em - 8` from being negative, so a chunk
                // that declares more than the file holds is read only to the file's end.
                const qint64 lidos = std::min({qint64(comprimento), tamanho - em - 8, kBytesExifLidos});
                giro = exifOrientation(device.read(lidos));
                break;
            }
            // Length, type and checksum take 12 bytes beside the data: a 13-byte chunk at 8 leads
            // to 33. The checksum is not verified.
            em += 12 + qint64(comprimento);
        }
    }
    device.seek(lugar);
    return giro;
}

} // namespace paths
