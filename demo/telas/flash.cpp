// The demo's screen "flash".
#include "DemoTela.h"

Tela telaFlash()
{
    // The film ends at 410 (110 + 300), clear of the hint at 480. The hint speaks of an arrow
    // inside kFlashDemo, so another film may need other words.
    return {
        .codigo = QStringLiteral("flash"),
        .titulo = QStringLiteral("Filme Flash"),
        .cor = bgr(20, 40, 80),
        .rotulos = {
            {QStringLiteral("Um filme Flash"), 100, 30, 600, 50, 24, kBranco, 0, 0, 1},
            {QStringLiteral("Clique na seta do filme para avançar"), 100, 480, 600, 40, 16, kAmarelo, 0, 0, 1},
        },
        .flashes = {
            {kFlashDemo, 200, 110, 400, 300, 0},
        },
    };
}
