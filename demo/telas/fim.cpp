// The demo's screen "fim".
#include "DemoTela.h"

Tela telaFim()
{
    return {
        .codigo = QStringLiteral("fim"),
        .titulo = QStringLiteral("Fim"),
        .cor = bgr(32, 32, 32),
        .rotulos = {
            {QStringLiteral("Fim da demonstração"), 100, 220, 600, 70, 28, kBranco, 0, 0, 1},
            {QStringLiteral("Obrigado por assistir!"), 100, 320, 600, 40, 16, kAmarelo},
            {QStringLiteral("Procure uma tela (digite e tecle Enter):"), 100, 430, 400, 30, 13, kBranco},
        },
        // A word typed in its box jumps to the screen that holds it.
        .buscas = {{500, 428, 200, 30}},
    };
}
