#include "platform/paths/PngTransparentColour.h"

#include <QBuffer>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace paths {

namespace {

// The most chunks passed over before the picture's data in looking for the transparent
// colour (a PNG saved by an editor or a scanner's tool holds a handful).
constexpr int kPedacosAntesDosDados = 1000;

// The transparent colour of a 16-bit RGB PNG, and where its chunk lies in the file.
struct Chave {
    quint16 vermelho = 0, verde = 0, azul = 0;
    qint64 inicio = 0, bytes = 0;
};

// The transparent colour of the PNG in `d` (from its start), when it is RGB of 16-bit samples
// and declares one, of the length PNG gives it, before its picture's data. The device's place
// is kept.
std::optional<Chave> chaveDe(QIODevice& d)
{
    static const char kAssinatura[] = "\x89PNG\r\n\x1a\n";
    const qint64 lugar = d.pos();
    std::optional<Chave> r;
    const QByteArray inicio = d.seek(0) ? d.read(33) : QByteArray();
    // A header of RGB (colour type 2) of 16 bits a sample.
    if (inicio.size() == 33 && std::memcmp(inicio.constData(), kAssinatura, 8) == 0
        && qFromBigEndian<quint32>(inicio.constData() + 8) == 13 && std::memcmp(inicio.constData() + 12, "IHDR", 4) == 0
        && inicio[24] == 16 && inicio[25] == 2) {
        for (int i = 0; i < kPedacosAntesDosDados; ++i) {
            const qint64 aqui = d.pos();
            const QByteArray pedaco = d.read(8);
            if (pedaco.size() != 8 || std::memcmp(pedaco.constData() + 4, "IDAT", 4) == 0)
                break;
            const quint32 tamanho = qFromBigEndian<quint32>(pedaco.constData());
            if (std::memcmp(pedaco.constData() + 4, "tRNS", 4) == 0) {
                const QByteArray cor = tamanho == 6 ? d.read(6) : QByteArray();
                if (cor.size() == 6)
                    r = Chave{qFromBigEndian<quint16>(cor.constData()), qFromBigEndian<quint16>(cor.constData() + 2),
                              qFromBigEndian<quint16>(cor.constData() + 4), aqui, 12 + 6};
                break;
            }
            if (!d.seek(aqui + 12 + qint64(tamanho)))
                break;
        }
    }
    d.seek(lugar);
    return r;
}

// `figura` (of 16-bit samples) as ARGB32, the pixels of the colour `c` transparent.
QImage comTransparente(const QImage& figura, const Chave& c)
{
    const QImage amostras = figura.convertToFormat(QImage::Format_RGBA64);
    QImage r(amostras.size(), QImage::Format_ARGB32);
    for (int y = 0; y < amostras.height(); ++y) {
        const auto* de = reinterpret_cast<const QRgba64*>(amostras.constScanLine(y));
        auto* para = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < amostras.width(); ++x) {
            const QRgba64 p = de[x];
            const bool chave = p.red() == c.vermelho && p.green() == c.verde && p.blue() == c.azul;
            para[x] = chave ? qRgba(0, 0, 0, 0) : p.toArgb32();
        }
    }
    return r;
}

} // namespace

QImage readPngWithKey16(QImageReader& reader)
{
    QIODevice* d = reader.device();
    if (reader.format() != "png" || !d || d->isSequential())
        return QImage();
    const std::optional<Chave> chave = chaveDe(*d);
    if (!chave)
        return QImage();
    // The file's bytes without the chunk of the transparent colour (its other chunks keep
    // their checksums). The file is within the bytes a picture may have (readFrom).
    const qint64 lugar = d->pos();
    QByteArray bytes = d->seek(0) ? d->readAll() : QByteArray();
    d->seek(lugar);
    if (bytes.size() < chave->inicio + chave->bytes)
        return QImage();
    bytes.remove(chave->inicio, chave->bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader semChave(&buffer, "png");
    semChave.setAutoTransform(false);
    const QImage lida = semChave.read();
    if (lida.isNull())
        return QImage();
    // As Qt's reader does with a picture its format reads whole: the part, then the size.
    QImage figura = comTransparente(lida, *chave);
    if (reader.clipRect().isValid())
        figura = figura.copy(reader.clipRect());
    if (reader.scaledSize().isValid() && reader.scaledSize() != figura.size())
        figura = figura.scaled(reader.scaledSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (reader.scaledClipRect().isValid())
        figura = figura.copy(reader.scaledClipRect());
    return figura;
}

} // namespace paths
