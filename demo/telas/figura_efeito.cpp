// The demo's screen "figura_efeito".
#include "DemoTela.h"

Tela telaFiguraEfeito()
{
    // The entry stops short of the flag that telaMemoria() sets to true in this same list, so the
    // flower keeps that field's default.
    return {
        .codigo = QStringLiteral("figura_efeito"),
        .titulo = QStringLiteral("Figura com efeitos"),
        .cor = bgr(250, 240, 215),
        .rotulos = {
            {QStringLiteral("Uma figura com efeitos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
        },
        .figurasEfeito = {
            {kFlorDemo, 280, 140, 240, 240, 1},
        },
    };
}
