#pragma once
// A clip-art saved as PNG with a transparent colour (a tRNS chunk) for its ground, of grey or
// RGB, 8 or 16 bits a sample, plain or interlaced: the kind a scanner's or an editor's tool
// saves, which a reader must show with its ground transparent wherever it is shown.
#include "support/GeradorFiguras.h"
#include "support/PngEscrito.h"

#include <QByteArray>

namespace cliparttransparente {

// The clip-art's size: odd sides, as a picture cut from a page is.
inline constexpr int kLargura = 141, kAltura = 133;
// The transparent colour's samples (16 bits; an 8-bit picture's are their high bytes).
inline constexpr quint16 kChave[3] = {0xABCD, 0x1234, 0x5678};

// Whether (x, y) lies in the clip-art's transparent ground: a window in its middle, so that
// the picture's edges, drawn, show where a text put it.
inline bool noFundo(int x, int y) { return x >= 40 && x < 100 && y >= 35 && y < 95; }

// `png` (grey or RGB of `bits` a sample) with the transparent colour kChave (an 8-bit
// picture's, its samples' high bytes) in a tRNS chunk.
inline QByteArray comCorTransparente(QByteArray png, int bits, int cor)
{
    QByteArray trns;
    for (int k = 0; k < (cor == 0 ? 1 : 3); ++k) {
        const quint16 v = bits == 16 ? kChave[k] : quint16(kChave[k] >> 8);
        trns.append(char(v >> 8)).append(char(v & 0xFF));
    }
    QByteArray pedaco;
    geradorfiguras::detalhe::pedacoPng(pedaco, "tRNS", trns);
    // After the signature (8 bytes) and the header (25).
    png.insert(33, pedaco);
    return png;
}

// A clip-art of colour type `cor` and `bits` a sample: a photo's grain around a ground of the
// transparent colour, ringed by a colour that differs from it only in its low byte (which a
// reader comparing 8 bits would take for the ground).
inline QByteArray clipArt(int bits, int cor, bool entrelacada)
{
    const auto foto = pngescrito::fotoDe(kLargura, kAltura, cor, bits);
    const auto amostra = [=](int x, int y, int k) -> quint16 {
        const quint16 chave = bits == 16 ? kChave[k] : quint16(kChave[k] >> 8);
        if (noFundo(x, y))
            return chave;
        if (bits == 16 && noFundo(x - 2, y - 2) != noFundo(x + 2, y + 2))
            return quint16(chave ^ 1);
        return foto(x, y, k);
    };
    return comCorTransparente(pngescrito::png(bits, kLargura, kAltura, cor, entrelacada, amostra), bits, cor);
}

} // namespace cliparttransparente
