// The demo's screen "animacao".
#include "DemoTela.h"

Tela telaAnimacao()
{
    // Three pictures go with four points, so the two lists need not be equally long. The position
    // after them, 100, 200, repeats the first point; change both together.
    return {
        .codigo = QStringLiteral("animacao"),
        .titulo = QStringLiteral("Animação"),
        .cor = bgr(224, 240, 224),
        .rotulos = {
            {QStringLiteral("Uma animação"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
        },
        .animacoes = {
            {{kBola1Demo, kBola2Demo, kBola3Demo},
             {{100, 200}, {300, 420}, {500, 200}, {700, 420}},
             100, 200, 80, 80},
        },
    };
}
