// The demo's screen "filme".
#include "DemoTela.h"

Tela telaFilme()
{
    // The film plays on the screen itself; telaBotaoFilme() opens the same kFilmeDemo from a
    // button, so replacing it changes both screens.
    return {
        .codigo = QStringLiteral("filme"),
        .titulo = QStringLiteral("Filme"),
        .cor = bgr(16, 16, 16),
        .rotulos = {
            {QStringLiteral("Um filme na tela"), 100, 30, 600, 50, 24, bgr(255, 255, 255), 0, 0, 1},
        },
        .filmes = {
            {kFilmeDemo, 240, 150, 320, 240, 0},
        },
    };
}
