// The demo's screen "formas".
#include "DemoTela.h"

// Text and rectangle are separate objects that only look like one box: each text repeats its
// rectangle's fill as its own background, so a new colour has to be set in both.
Tela telaFormas()
{
    // A line takes two end points, not a size: 50, 95 to 750, 95. Each text lies 20 inside its
    // rectangle, as 80 to 360 within 60 to 380.
    return {
        .codigo = QStringLiteral("formas"),
        .titulo = QStringLiteral("Textos, linhas e formas"),
        .cor = bgr(240, 240, 230),
        .rotulos = {
            {QStringLiteral("Textos, linhas, retângulos e mensagens"), 50, 30, 700, 50, 22, bgr(20, 40, 110), 0, 0, 1},
        },
        .linhas = {
            {50, 95, 750, 95, bgr(20, 40, 110), 3},
            {50, 480, 750, 480, bgr(150, 120, 60), 1},
        },
        .retangulos = {
            {60, 130, 320, 200, bgr(255, 236, 140), 2, 1},
            {420, 130, 320, 200, bgr(190, 220, 250), 2, 1},
        },
        .textos = {
            {QStringLiteral("Um texto digitado no projeto, com a sua própria fonte e cor."), 80, 150, 280, 160, 12,
             bgr(40, 40, 90), bgr(255, 236, 140)},
            {QStringLiteral("As linhas e os retângulos são desenhados pelo visualizador."), 440, 150, 280, 160, 12,
             bgr(20, 40, 110), bgr(190, 220, 250)},
        },
        .mensagens = {
            {QStringLiteral("Clique aqui"), QStringLiteral("Os botões de mensagem mostram um aviso."), 320, 510, 160, 40, 11},
        },
    };
}
