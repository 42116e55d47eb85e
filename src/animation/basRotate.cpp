#include "basRotate.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"

#include "model/Animacoes.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// The angle in radians as the rotation has always converted it (with 3.14159 for pi).
constexpr double kPi = 3.14159;

int32_t arredonda(double x) { return vb::CLng(x); }

// The largest side, in pixels, a turned picture is worked at: larger than any screen, and
// small enough that the turned bounding box stays an allocatable picture.
constexpr int32_t kLadoMaximo = 3072;

// A side in twips brought within 0 to kLadoMaximo pixels.
int32_t ladoLimitado(int32_t twipsLado, const vb::Twips& twips)
{
    const double pixels = std::clamp(twips.toPixelsF(twipsLado), 0.0, double(kLadoMaximo));
    return static_cast<int32_t>(std::lround(pixels * twips.perPixel));
}

} // namespace

QImage rotacionaBitmap(const QImage& origem, int32_t& largura, int32_t& altura, double angulo)
{
    const int32_t w = largura, h = altura;
    const double s = std::sin(angulo), c = std::cos(angulo);
    // The corners of the source turned forward; (0, 0) stays.
    const int32_t x1 = arredonda(-h * s), y1 = arredonda(h * c);
    const int32_t x2 = arredonda(w * c - h * s), y2 = arredonda(w * s + h * c);
    const int32_t x3 = arredonda(w * c), y3 = arredonda(w * s);
    const int32_t minX = std::min({0, x1, x2, x3}), minY = std::min({0, y1, y2, y3});
    const int32_t maxX = std::max({x1, x2, x3}), maxY = std::max({y1, y2, y3});
    const int32_t W = maxX < 0 ? -minX : maxX - minX;
    const int32_t H = maxY < 0 ? -minY : maxY - minY;

    // A picture with an alpha channel keeps it through the turn (clip art's transparent
    // ground stays transparent, not black); outside the turned picture the box is
    // transparent, so that neither the screen's colour nor a speck at a corner is painted
    // over what lies under it.
    const QImage::Format formato = QImage::Format_ARGB32_Premultiplied;
    const QImage fonte = origem.convertToFormat(formato);
    QImage rodada(std::max(W, 0), std::max(H, 0), formato);
    if (rodada.isNull() && W > 0 && H > 0) {
        // The turned picture could not be allocated: no picture rather than writes into none.
        largura = 0;
        altura = 0;
        return QImage();
    }
    for (int32_t y = 0; y < H; ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(rodada.scanLine(y));
        for (int32_t x = 0; x < W; ++x) {
            const double X = x + minX, Y = y + minY;
            const int32_t sx = arredonda(X * c + Y * s);
            const int32_t sy = arredonda(Y * c - X * s);
            // Both pictures share one format, so a pixel is copied as stored.
            if (sx >= 0 && sx < w && sy >= 0 && sy < h && sx < fonte.width() && sy < fonte.height())
                linha[x] = reinterpret_cast<const QRgb*>(fonte.constScanLine(sy))[sx];
            else
                linha[x] = 0;
        }
    }
    largura = W;
    altura = H;
    return rodada;
}

FiguraRotacionada rotacionaImagem(const QImage& origem, double angulo, int32_t largura, int32_t altura,
                                  const vb::Twips& twips)
{
    // The picture at the object's size in pixels first, so that the rotation works on no
    // more pixels than the object shows; an object larger than kLadoMaximo pixels on a side
    // is turned at that side.
    largura = ladoLimitado(largura, twips);
    altura = ladoLimitado(altura, twips);
    int32_t W = twips.toPixels(largura);
    int32_t H = twips.toPixels(altura);
    const QImage ajustada = origem.scaled(std::max(W, 1), std::max(H, 1), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    FiguraRotacionada r;
    r.figura = rotacionaBitmap(ajustada, W, H, angulo * kPi / 180.0);

    // The sides of the rotated rectangle along x and y, for the angle reduced to 0 to 90
    // degrees; each range's upper bound belongs to it.
    double reduzido = angulo;
    double Wo = largura, Ho = altura;
    if (angulo > 270) {
        reduzido = angulo - 270;
        std::swap(Wo, Ho);
    } else if (angulo > 180) {
        reduzido = angulo - 180;
    } else if (angulo > 90) {
        reduzido = angulo - 90;
        std::swap(Wo, Ho);
    }
    const double sa = std::sin(reduzido * kPi / 180.0), ca = std::cos(reduzido * kPi / 180.0);
    const double Hp = twips.toPixelsF(Ho), Wp = twips.toPixelsF(Wo);
    const int32_t Wr = W, Hr = H;
    r.contorno = QPolygon({QPoint(0, arredonda(ca * Hp)), QPoint(arredonda(sa * Hp), 0),
                           QPoint(Wr, arredonda(sa * Wp)), QPoint(arredonda(Wr - sa * Hp), Hr)});
    return r;
}

void rotacionaFigura(double angulo, QWidget& alvo, int32_t largura, int32_t altura, const QString& arquivo,
                     const vb::Twips& twips, bool aplicaRegiao, int32_t nFrame, FigurasAnim* figuras,
                     const std::function<void(const QImage&)>& definePicture)
{
    // Each rotation starts again from the file, so rotations do not add up their losses.
    // Within the bounds of every lesson's picture: a small file that declares a huge
    // picture, or lies about its size, is refused before it is decoded, and named.
    QFile dados(arquivo);
    QImageReader leitor;
    if (paths::openForReading(dados))
        paths::readFrom(leitor, dados, arquivo);
    if (!paths::withinPixelBound(leitor, arquivo)) {
        paths::avisaFiguraRecusada(arquivo, QStringLiteral("grande demais, ou sem os pontos que declara"));
        vb::raise(481);
    }
    dados.close();
    // The file is decoded once at the object's size, upright as every picture is read, and
    // the control keeps that picture, so that the pictures' cache gives it again at the next
    // click (a photo of 12 million pixels decoded whole took 1.3 s a click).
    const QSize objeto(std::max(twips.toPixels(ladoLimitado(largura, twips)), 1),
                       std::max(twips.toPixels(ladoLimitado(altura, twips)), 1));
    // A picture box with a frame turns with it: the picture is turned as the box shows it
    // upright, within what its frame leaves, and the frame is drawn along the turned outline.
    auto* caixa = qobject_cast<controls::FxImage*>(&alvo);
    const int moldura = caixa ? controls::FxImage::moldura(caixa->borderWidth(), objeto) : 0;
    const QImage lida = controls::CacheFiguras::instancia()
                            .figura(arquivo, objeto - QSize(2 * moldura, 2 * moldura), controls::Encaixe::Esticada)
                            .figura;
    if (lida.isNull())
        vb::raise(481);
    alvo.setProperty(QStringLiteral("figuraGirada%1").arg(nFrame).toLatin1().constData(), QVariant::fromValue(lida));
    QImage origem = lida;
    if (moldura > 0) {
        QImage comMoldura(objeto, QImage::Format_ARGB32_Premultiplied);
        if (comMoldura.isNull())
            vb::raise(vb::ErrOutOfMemory);
        comMoldura.fill(Qt::transparent);
        QPainter(&comMoldura).drawImage(moldura, moldura, origem);
        origem = comMoldura;
    }
    const FiguraRotacionada r = rotacionaImagem(origem, angulo, largura, altura, twips);
    if (r.figura.isNull() && twips.toPixels(std::max(largura, 0)) > 0 && twips.toPixels(std::max(altura, 0)) > 0)
        vb::raise(vb::ErrOutOfMemory);

    alvo.resize(r.figura.size());
    if (aplicaRegiao) {
        alvo.setMask(QRegion(r.contorno, Qt::OddEvenFill));
        if (caixa)
            caixa->setContornoGirado(r.contorno);
        alvo.update();
    }
    if (nFrame == 0) {
        if (definePicture)
            definePicture(r.figura);
    } else if (figuras) {
        figuras->Item(nFrame)->figura = std::make_shared<QImage>(r.figura);
    }
}
