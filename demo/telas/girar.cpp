// The demo's screen "girar".
#include "DemoTela.h"

Tela telaGirar()
{
    // The 3 counts from 1 and marks the picture to stop at: kGiraQuadradoDemo, the square the hint
    // asks for. Reordering the pictures means changing this number, and a different goal means
    // changing the hint.
    return {
        .codigo = QStringLiteral("girar"),
        .titulo = QStringLiteral("Figura que gira"),
        .cor = bgr(228, 240, 236),
        .rotulos = {
            {QStringLiteral("Uma figura que gira com efeito"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Clique na figura até aparecer o quadrado"), 100, 110, 600, 36, 16, bgr(20, 40, 110), 0,
             0, 0},
        },
        .girasEfeito = {
            {{kGiraCirculoDemo, kGiraTrianguloDemo, kGiraQuadradoDemo}, 3, 310, 190, 180, 180},
        },
    };
}
