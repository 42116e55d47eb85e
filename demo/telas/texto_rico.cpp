// The demo's screen "texto_rico".
#include "DemoTela.h"

Tela telaTextoRico()
{
    // The typed text, which telaFormas() fills in this same list, stays empty here because the
    // content comes from kTextoRicoDemo, given after the two colours.
    return {
        .codigo = QStringLiteral("texto_rico"),
        .titulo = QStringLiteral("Texto formatado"),
        .cor = bgr(214, 226, 240),
        .rotulos = {
            {QStringLiteral("Um texto formatado (RTF) com um link"), 50, 30, 700, 50, 22, bgr(20, 40, 110), 0, 0, 1},
        },
        .textos = {
            {QString(), 100, 110, 600, 300, 12, 0, bgr(255, 255, 255), kTextoRicoDemo, 5, 1, 1},
        },
    };
}
