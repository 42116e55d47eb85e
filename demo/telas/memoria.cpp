// The demo's screen "memoria".
#include "DemoTela.h"

Tela telaMemoria()
{
    // The closing true sets this card apart from the plain picture that telaFiguraEfeito() puts in
    // the same list. At 339 and 122 wide, the card is centred on 400, under the heading.
    return {
        .codigo = QStringLiteral("memoria"),
        .titulo = QStringLiteral("Jogo da memória"),
        .cor = bgr(225, 240, 230),
        .rotulos = {
            {QStringLiteral("Jogo da memória"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Clique na carta para jogar"), 100, 430, 600, 36, 16, bgr(20, 40, 110), 0, 0, 0, 0},
        },
        .figurasEfeito = {
            {kVersoMemoriaDemo, 339, 150, 122, 147, 1, true},
        },
    };
}
