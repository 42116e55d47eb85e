// The demo's screen "botao_filme".
#include "DemoTela.h"

Tela telaBotaoFilme()
{
    // QRect takes x, y, width and height, so the film's area runs from 200 to 600 across and 120
    // to 500 down, over the button and part of the hint.
    return {
        .codigo = QStringLiteral("botao_filme"),
        .titulo = QStringLiteral("Botão de filme"),
        .cor = bgr(36, 52, 72),
        .rotulos = {
            {QStringLiteral("Um botão que abre o filme numa janela"), 60, 30, 680, 50, 22, bgr(255, 255, 255), 0, 0, 1},
            {QStringLiteral("Clique no botão para ver o filme"), 100, 420, 600, 40, 16, bgr(255, 236, 140)},
        },
        .botoesFilme = {
            {QStringLiteral("Ver o filme"), kFilmeDemo, 300, 220, 200, 120, QRect(200, 120, 400, 380)},
        },
    };
}
