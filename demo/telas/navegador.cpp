// The demo's screen "navegador".
#include "DemoTela.h"

Tela telaNavegador()
{
    // The page runs from 90 to 550 down the screen, so it starts below the heading, which ends at
    // 70, and leaves it uncovered.
    return {
        .codigo = QStringLiteral("navegador"),
        .titulo = QStringLiteral("Navegador"),
        .cor = bgr(230, 236, 244),
        .rotulos = {
            {QStringLiteral("Uma página no navegador"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
        },
        .navegadores = {
            {kPaginaDemo, 60, 90, 680, 460, 1, 1},
        },
    };
}
