#include "platform/controls/PngEntrelacado.h"

#include "platform/controls/LeituraLibPng.h"

#include <algorithm>
#include <csetjmp>
#include <limits>
#include <vector>

namespace controls {

namespace {

// What one reading needs, made before libpng may jump back out of it (a jump skips no
// destructor this way).
struct Trabalho {
    std::vector<png_byte> linha;   // one row of a pass as read, RGBA
    std::vector<quint32> soma;     // the sums of every output pixel, 4 a pixel, premultiplied
    std::vector<int> coluna;       // the output column of each input column
    std::vector<int> porColuna;    // how many input columns each output column takes
    std::vector<int> linhaSaida;   // the output row of each input row
    std::vector<int> porLinha;     // how many input rows each output row takes
    QImage saida;
};

// The output place of each of `n` input places averaged into `m`, and how many each takes.
void distribui(int n, int m, std::vector<int>& destino, std::vector<int>& quantos)
{
    destino.resize(size_t(n));
    quantos.assign(size_t(m), 0);
    for (int i = 0; i < n; ++i) {
        destino[size_t(i)] = int(qint64(i) * m / n);
        ++quantos[size_t(destino[size_t(i)])];
    }
}

bool lePassos(png_structp png, png_infop info, QIODevice& dados, const QSize& alvo, Trabalho& t)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Every row expanded to 8-bit RGBA as it is read; the passes are left apart (no
    // interlace handling), each row of a pass holding only that pass's pixels.
    libpng::Cabecalho c;
    if (!libpng::leComoRgba(png, info, dados, c) || c.entrelacamento != PNG_INTERLACE_ADAM7
        || quint64(alvo.width()) > c.largura || quint64(alvo.height()) > c.altura || c.largura > (1u << 20)
        || c.altura > (1u << 20))
        return false;
    const png_uint_32 largura = c.largura, altura = c.altura;
    const bool alfa = c.alfa;

    distribui(int(largura), alvo.width(), t.coluna, t.porColuna);
    distribui(int(altura), alvo.height(), t.linhaSaida, t.porLinha);
    // Each sum adds at most 255 for each input pixel the output pixel covers.
    const quint64 maisCobertos = quint64(*std::max_element(t.porColuna.begin(), t.porColuna.end()))
        * quint64(*std::max_element(t.porLinha.begin(), t.porLinha.end()));
    if (maisCobertos * 255 > std::numeric_limits<quint32>::max())
        return false;
    t.linha.resize(size_t(largura) * 4);
    t.soma.assign(size_t(alvo.width()) * size_t(alvo.height()) * 4, 0);
    t.saida = QImage(alvo.width(), alvo.height(), alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (t.saida.isNull())
        return false;

    for (int passo = 0; passo < PNG_INTERLACE_ADAM7_PASSES; ++passo) {
        const png_uint_32 colunas = PNG_PASS_COLS(largura, passo), linhas = PNG_PASS_ROWS(altura, passo);
        // libpng passes over an empty pass by itself.
        if (colunas == 0 || linhas == 0)
            continue;
        for (png_uint_32 yp = 0; yp < linhas; ++yp) {
            png_read_row(png, t.linha.data(), nullptr);
            const png_uint_32 y = PNG_ROW_FROM_PASS_ROW(yp, passo);
            quint32* somaLinha = t.soma.data() + size_t(t.linhaSaida[y]) * size_t(alvo.width()) * 4;
            const png_byte* p = t.linha.data();
            for (png_uint_32 xp = 0; xp < colunas; ++xp, p += 4) {
                quint32* s = somaLinha + size_t(t.coluna[PNG_COL_FROM_PASS_COL(xp, passo)]) * 4;
                if (alfa) {
                    const quint32 a = p[3];
                    s[0] += (p[0] * a + 127) / 255;
                    s[1] += (p[1] * a + 127) / 255;
                    s[2] += (p[2] * a + 127) / 255;
                    s[3] += a;
                } else {
                    s[0] += p[0];
                    s[1] += p[1];
                    s[2] += p[2];
                }
            }
        }
    }

    for (int oy = 0; oy < alvo.height(); ++oy) {
        auto* destino = reinterpret_cast<QRgb*>(t.saida.scanLine(oy));
        const quint32* s = t.soma.data() + size_t(oy) * size_t(alvo.width()) * 4;
        for (int ox = 0; ox < alvo.width(); ++ox, s += 4) {
            const quint32 n = quint32(t.porColuna[size_t(ox)]) * quint32(t.porLinha[size_t(oy)]);
            const auto media = [n](quint32 v) { return int((v + n / 2) / n); };
            destino[ox] = alfa ? qRgba(media(s[0]), media(s[1]), media(s[2]), media(s[3]))
                               : qRgb(media(s[0]), media(s[1]), media(s[2]));
        }
    }
    return true;
}

} // namespace

bool pngEntrelacado(QIODevice& dados)
{
    const QByteArray cabecalho = libpng::cabecalho(dados);
    return !cabecalho.isEmpty() && uchar(cabecalho[28]) == PNG_INTERLACE_ADAM7;
}

QImage lePngEntrelacado(QIODevice& dados, const QSize& alvo)
{
    if (alvo.isEmpty() || qint64(alvo.width()) * alvo.height() > kPixelsEntrelacadoReduzido)
        return QImage();
    Trabalho t;
    const bool lida =
        libpng::comLeitura([&](png_structp png, png_infop info) { return lePassos(png, info, dados, alvo, t); });
    return lida ? t.saida : QImage();
}

} // namespace controls
