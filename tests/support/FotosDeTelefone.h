#pragma once
// A phone's photo of 48 million pixels (8,000 × 6,000) as a teacher brings it: a JPEG, or a
// PNG saved from it, RGB or RGBA, of a photo's light (smooth shading under a fine grain), made
// once and kept in the temporary folder; ImageMagick's scaling of such a file, the reference
// a picture shown smaller is compared with; and hostile pictures beside them.
#include "support/EscalaImageMagick.h"
#include "support/GeradorFiguras.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <random>

namespace fotosdetelefone {

enum class Tipo { Jpeg, PngRgb, PngRgba };

inline constexpr int kLargura = 8000;
inline constexpr int kAltura = 6000;

// The light of the photo at (x, y), with `grao` the grain of this pixel (-1, 0 or 1).
inline void luz(int x, int y, int grao, uchar* p)
{
    p[0] = uchar(std::clamp(x * 200 / kLargura + 30 + grao, 0, 255));
    p[1] = uchar(std::clamp(y * 180 / kAltura + 40 - grao, 0, 255));
    p[2] = uchar(std::clamp((x + y) * 120 / (kLargura + kAltura) + 70 + grao + ((x / 400 + y / 300) % 2) * 40, 0, 255));
}

// Its ground fades out towards the corners where the file has an alpha channel.
inline uchar alfa(int x, int y)
{
    const double dx = (x - kLargura / 2.0) / (kLargura / 2.0), dy = (y - kAltura / 2.0) / (kAltura / 2.0);
    return uchar(std::clamp(int((1.3 - (dx * dx + dy * dy)) * 255), 0, 255));
}

inline QByteArray pngDaFoto(bool comAlfa)
{
    std::minstd_rand grao(7);
    const int canais = comAlfa ? 4 : 3;
    const QByteArray linhas = geradorfiguras::detalhe::linhasDeflacionadas(
        1, qint64(kLargura) * canais, kAltura, [&](qint64 y, uchar* linha) {
            for (int x = 0; x < kLargura; ++x) {
                uchar* p = linha + qsizetype(x) * canais;
                luz(x, int(y), int(grao() % 3) - 1, p);
                if (comAlfa)
                    p[3] = alfa(x, int(y));
            }
        });
    return geradorfiguras::detalhe::png(kLargura, kAltura, 8, comAlfa ? 6 : 2, linhas);
}

inline QByteArray jpegDaFoto()
{
    QImage foto(kLargura, kAltura, QImage::Format_RGB888);
    std::minstd_rand grao(7);
    for (int y = 0; y < kAltura; ++y) {
        uchar* linha = foto.scanLine(y);
        for (int x = 0; x < kLargura; ++x)
            luz(x, y, int(grao() % 3) - 1, linha + qsizetype(x) * 3);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    foto.save(&buffer, "JPEG", 90);
    return bytes;
}

// The folder the photos and their references are kept in between runs (making them takes
// seconds): a file is written under another name and renamed when whole, so that test
// programs run together never read one half written.
inline QString pastaGuardada()
{
    const QString pasta = QDir::temp().filePath(QStringLiteral("trovo-fotos-de-telefone-1"));
    QDir().mkpath(pasta);
    return pasta;
}

inline bool guarda(const QString& nome, const QByteArray& dados)
{
    const QString parcial = nome + QStringLiteral(".%1.parte").arg(QCoreApplication::applicationPid());
    return geradorfiguras::gravaArquivo(parcial, dados) && (QFile::rename(parcial, nome) || QFile::exists(nome));
}

// The file of the photo of kind `tipo`, made at the first call.
inline QString arquivo(Tipo tipo)
{
    const QString nome = QDir(pastaGuardada())
                             .filePath(tipo == Tipo::Jpeg     ? QStringLiteral("foto.jpg")
                                       : tipo == Tipo::PngRgb ? QStringLiteral("foto.png")
                                                              : QStringLiteral("foto-alfa.png"));
    if (!QFile::exists(nome))
        guarda(nome, tipo == Tipo::Jpeg ? jpegDaFoto() : pngDaFoto(tipo == Tipo::PngRgba));
    return nome;
}

// `f` over white, as a picture with a transparent ground shows on a white text.
using escalaimagemagick::sobreBranco;

// ImageMagick's scaling of the photo of kind `tipo` to `tamanho` (each pixel the mean of
// what it covers), over white; null when convert is missing or fails. Its pixels come back
// raw (writing a PNG of 12 million pixels takes ImageMagick seconds) and are kept.
inline QImage escalaDoImageMagick(Tipo tipo, const QSize& tamanho)
{
    const QString saida = QDir(pastaGuardada())
                              .filePath(QStringLiteral("ref-%1-%2x%3.rgba")
                                            .arg(int(tipo))
                                            .arg(tamanho.width())
                                            .arg(tamanho.height()));
    const qsizetype bytes = qsizetype(tamanho.width()) * tamanho.height() * 4;
    if (QFileInfo(saida).size() != bytes) {
        QTemporaryDir pasta;
        const QString feita = pasta.filePath(QStringLiteral("ref.rgba"));
        QProcess convert;
        convert.start(QStringLiteral("convert"),
                      {arquivo(tipo), QStringLiteral("-scale"),
                       QStringLiteral("%1x%2!").arg(tamanho.width()).arg(tamanho.height()), QStringLiteral("-depth"),
                       QStringLiteral("8"), QStringLiteral("RGBA:") + feita});
        QFile f(feita);
        if (!convert.waitForFinished(120000) || convert.exitCode() != 0 || !f.open(QIODevice::ReadOnly)
            || !guarda(saida, f.readAll()))
            return QImage();
    }
    QFile f(saida);
    const QByteArray pixels = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (pixels.size() != bytes)
        return QImage();
    const QImage rgba(reinterpret_cast<const uchar*>(pixels.constData()), tamanho.width(), tamanho.height(),
                      tamanho.width() * 4, QImage::Format_RGBA8888);
    return sobreBranco(rgba);
}

// Beside the honest photos, hostile ones of their kinds: a PNG whose header declares
// 100,000 × 100,000 pixels over a few bytes, a small JPEG whose frame header says 60,000 ×
// 60,000, and a sparse file of 2 GiB named as a PNG (its header a photo's).
struct Hostis {
    QByteArray pngMentiroso = geradorfiguras::detalhe::png(100000, 100000, 8, 2, QByteArray::fromHex("789c63600000000100"));
    QByteArray jpegMentiroso = geradorfiguras::jpegQueDiz(60000, 60000);
    QString png, jpeg, esparso; // their files

    // Written into `pasta`; false when they cannot be.
    bool escreve(const QDir& pasta)
    {
        png = pasta.filePath(QStringLiteral("diz 100000 x 100000.png"));
        jpeg = pasta.filePath(QStringLiteral("diz 60000 x 60000.jpg"));
        esparso = pasta.filePath(QStringLiteral("esparso de 2 GiB.png"));
        const QByteArray inicio = geradorfiguras::detalhe::png(kLargura, kAltura, 8, 2, {});
        QFile f(esparso);
        return geradorfiguras::gravaArquivo(png, pngMentiroso) && geradorfiguras::gravaArquivo(jpeg, jpegMentiroso)
            && f.open(QIODevice::WriteOnly) && f.write(inicio) == inicio.size() && f.resize(2LL << 30);
    }
};

} // namespace fotosdetelefone
