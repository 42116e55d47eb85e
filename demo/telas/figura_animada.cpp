// The demo's screen "figura_animada".
#include "DemoTela.h"

Tela telaFiguraAnimada()
{
    // The picture is 120 wide and starts at 340, so its middle falls on 400, the same as the
    // heading's (100 + 600 / 2).
    return {
        .codigo = QStringLiteral("figura_animada"),
        .titulo = QStringLiteral("Figura animada"),
        .cor = bgr(230, 230, 250),
        .rotulos = {
            {QStringLiteral("Uma figura animada (GIF)"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
        },
        .gifs = {
            {kGifDemo, 340, 220, 120, 120, 0},
        },
    };
}
