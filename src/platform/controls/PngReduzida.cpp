#include "platform/controls/PngReduzida.h"

#include "platform/controls/LeituraLibPng.h"

#include <csetjmp>
#include <vector>

namespace controls {

namespace {

// What one reading needs, made before libpng may jump back out of it (a jump skips no
// destructor this way).
struct Trabalho {
    std::vector<png_byte> linha;    // one row as read, RGBA
    std::vector<quint64> soma;      // the sums of the output row being made, 4 a pixel
    std::vector<int> coluna;        // the output column of each input column read
    std::vector<int> porColuna;     // how many input columns each output column takes
    QImage saida;
};

// The output row `oy` of `t.saida` from the sums of `linhas` input rows; the sums start again.
void fechaLinha(Trabalho& t, int oy, int linhas, bool alfa)
{
    auto* destino = reinterpret_cast<QRgb*>(t.saida.scanLine(oy));
    for (int ox = 0; ox < t.saida.width(); ++ox) {
        quint64* s = t.soma.data() + 4 * ox;
        const quint64 n = quint64(t.porColuna[size_t(ox)]) * quint64(linhas);
        if (alfa) {
            // Premultiplied: each colour was summed times its alpha (0 to 255).
            const quint64 m = n * 255;
            destino[ox] = qRgba(int((s[0] + m / 2) / m), int((s[1] + m / 2) / m), int((s[2] + m / 2) / m),
                                int((s[3] + n / 2) / n));
        } else {
            destino[ox] = qRgb(int((s[0] + n / 2) / n), int((s[1] + n / 2) / n), int((s[2] + n / 2) / n));
        }
        s[0] = s[1] = s[2] = s[3] = 0;
    }
}

bool leLinhas(png_structp png, png_infop info, QIODevice& dados, const QRect& parte, const QSize& alvo,
              Trabalho& t)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Every row expanded to 8-bit RGBA as it is read.
    libpng::Cabecalho c;
    if (!libpng::leComoRgba(png, info, dados, c) || c.entrelacamento != PNG_INTERLACE_NONE
        || quint64(parte.right()) >= c.largura || quint64(parte.bottom()) >= c.altura)
        return false;
    const png_uint_32 largura = c.largura;
    const bool alfa = c.alfa;

    t.linha.resize(size_t(largura) * 4);
    t.soma.assign(size_t(alvo.width()) * 4, 0);
    t.coluna.resize(size_t(parte.width()));
    t.porColuna.assign(size_t(alvo.width()), 0);
    for (int x = 0; x < parte.width(); ++x) {
        t.coluna[size_t(x)] = int(qint64(x) * alvo.width() / parte.width());
        ++t.porColuna[size_t(t.coluna[size_t(x)])];
    }
    t.saida = QImage(alvo.width(), alvo.height(), alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (t.saida.isNull())
        return false;

    int linhaAtual = 0, linhasSomadas = 0;
    for (int y = 0; y < parte.height(); ++y) {
        png_read_row(png, t.linha.data(), nullptr);
        const png_byte* p = t.linha.data();
        quint64* soma = t.soma.data();
        const int* coluna = t.coluna.data();
        if (alfa) {
            for (int x = 0; x < parte.width(); ++x, p += 4) {
                quint64* s = soma + 4 * coluna[x];
                s[0] += quint64(p[0]) * p[3];
                s[1] += quint64(p[1]) * p[3];
                s[2] += quint64(p[2]) * p[3];
                s[3] += p[3];
            }
        } else {
            for (int x = 0; x < parte.width(); ++x, p += 4) {
                quint64* s = soma + 4 * coluna[x];
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
            }
        }
        ++linhasSomadas;
        const int proxima = y + 1 < parte.height() ? int(qint64(y + 1) * alvo.height() / parte.height()) : -1;
        if (proxima != linhaAtual) {
            fechaLinha(t, linhaAtual, linhasSomadas, alfa);
            linhaAtual = proxima;
            linhasSomadas = 0;
        }
    }
    return true;
}

} // namespace

bool pngDePaletaOuCinza(QIODevice& dados)
{
    const QByteArray cabecalho = libpng::cabecalho(dados);
    if (cabecalho.isEmpty())
        return false;
    const int tipo = uchar(cabecalho[25]);
    const int entrelacamento = uchar(cabecalho[28]);
    return entrelacamento == 0 && (tipo == PNG_COLOR_TYPE_PALETTE || tipo == PNG_COLOR_TYPE_GRAY
                                   || tipo == PNG_COLOR_TYPE_GRAY_ALPHA);
}

QImage lePngReduzida(QIODevice& dados, const QRect& parte, const QSize& alvo)
{
    if (parte.isEmpty() || parte.topLeft() != QPoint(0, 0) || alvo.isEmpty() || alvo.width() > parte.width()
        || alvo.height() > parte.height())
        return QImage();
    Trabalho t;
    const bool lida = libpng::comLeitura(
        [&](png_structp png, png_infop info) { return leLinhas(png, info, dados, parte, alvo, t); });
    return lida ? t.saida : QImage();
}

} // namespace controls
