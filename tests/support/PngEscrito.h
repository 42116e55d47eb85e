#pragma once
// PNGs written sample by sample, as a writer that chooses each row's filter does (every filter
// PNG has, in turn), of any colour type at 8 or 16 bits a sample, plain or interlaced (Adam7):
// the kinds Qt's writer does not make (grey with alpha, 16-bit interlaced ones).
#include "support/GeradorFiguras.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>

namespace pngescrito {

namespace d = geradorfiguras::detalhe;

// The samples of a PNG's colour type: grey, RGB, grey and alpha, RGBA.
inline int amostrasDe(int cor)
{
    switch (cor) {
    case 0:
        return 1;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 3;
    }
}

// The PNG predictor of `a` (left), `b` (up) and `c` (upper left).
inline int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// `linha` (its pixels of `bpp` bytes, raw) filtered with `filtro` over the raw row above.
inline QByteArray filtra(const QByteArray& linha, const QByteArray& acima, int filtro, int bpp)
{
    QByteArray r(1, char(filtro));
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const int x = uchar(linha[i]), a = i >= bpp ? uchar(linha[i - bpp]) : 0, b = uchar(acima[i]),
                  c = i >= bpp ? uchar(acima[i - bpp]) : 0;
        const int previsto = filtro == 1 ? a : filtro == 2 ? b : filtro == 3 ? (a + b) / 2 : filtro == 4 ? paeth(a, b, c) : 0;
        r.append(char(uchar(x - previsto)));
    }
    return r;
}

// A PNG of `bits` (8 or 16) a sample of colour type `cor`, `entrelacada` in Adam7's seven passes or
// not, each sample of pixel (x, y) given by `amostra(x, y, k)`; its rows filtered by every
// filter PNG has in turn, as a writer choosing them row by row does.
inline QByteArray png(int bits, int largura, int altura, int cor, bool entrelacada,
                      const std::function<quint16(int, int, int)>& amostra)
{
    struct Passo {
        int x0, y0, dx, dy;
    };
    static constexpr Passo kInteira[] = {{0, 0, 1, 1}};
    static constexpr Passo kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int n = amostrasDe(cor), bpp = bits / 8 * n;
    QByteArray linhas;
    int filtro = 0;
    for (const Passo& p : entrelacada ? std::span<const Passo>(kAdam7) : std::span<const Passo>(kInteira)) {
        if (largura <= p.x0 || altura <= p.y0)
            continue;
        const int colunas = (largura - p.x0 + p.dx - 1) / p.dx;
        QByteArray acima(qsizetype(colunas) * bpp, '\0');
        for (int y = p.y0; y < altura; y += p.dy) {
            QByteArray linha;
            linha.reserve(acima.size());
            for (int x = p.x0; x < largura; x += p.dx)
                for (int k = 0; k < n; ++k) {
                    const quint16 v = amostra(x, y, k);
                    if (bits == 16)
                        linha.append(char(v >> 8));
                    linha.append(char(v & 0xFF));
                }
            linhas += filtra(linha, acima, filtro, bpp);
            filtro = (filtro + 1) % 5;
            acima = linha;
        }
    }
    const QByteArray png = d::png(quint32(largura), quint32(altura), bits, cor, d::deflacionadas(linhas));
    return entrelacada ? d::comoEntrelacado(png) : png;
}

// A photo's light and colour under a grain (at 16 bits, finer than a step of 8 bits), its
// samples of `bits`; with alpha, a clip-art's figure on a transparent ground, its edge softened.
inline std::function<quint16(int, int, int)> fotoDe(int largura, int altura, int cor, int bits = 16)
{
    return [=](int x, int y, int k) -> quint16 {
        const quint32 h = quint32(x) * 2654435761u ^ (quint32(y) * 40503u + quint32(k) * 0x9e3779b9u);
        const int grao = int(h >> 8) % 3300 - 1650;
        const int n = amostrasDe(cor);
        const bool alfa = (cor == 4 || cor == 6) && k == n - 1;
        if (alfa) {
            const double dist = std::hypot(x - largura / 2.0, y - altura / 2.0) / (std::min(largura, altura) * 0.4);
            return quint16(std::clamp(int((1.1 - dist) * 10 * 65535), 0, 65535) >> (16 - bits));
        }
        const double v = k == 0 ? 120 + 90 * std::sin(x * 0.004)
            : k == 1            ? 110 + 80 * std::cos(y * 0.006) + ((x / 97 + y / 61) % 2) * 30
                                : double((x + y) * 200 / (largura + altura) + 30);
        return quint16(std::clamp(int(v * 257) + grao, 0, 65535) >> (16 - bits));
    };
}

} // namespace pngescrito
