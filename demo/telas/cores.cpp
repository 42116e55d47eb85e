// The demo's screen "cores".
#include "DemoTela.h"

Tela telaCores()
{
    // The coloured labels are 180 wide and start 210 apart, which leaves gaps of 30. "Azul"
    // carries "formas", the codigo of telaFormas(), so a rename there must be repeated here. The
    // fields are positional: Vermelho fills each earlier one to reach its last two.
    return {
        .codigo = QStringLiteral("cores"),
        .titulo = QStringLiteral("As cores"),
        .cor = bgr(0, 64, 128),
        .rotulos = {
            {QStringLiteral("Rótulos com cores"), 100, 60, 600, 60, 26, kBranco, 0, 0, 1},
            // A click on it says its word aloud.
            {QStringLiteral("Vermelho"), 100, 220, 180, 60, 16, kBranco, bgr(200, 30, 30), 1, 1, 2, 0, {}, 0, 0, {}, 0,
             0, 0, 500, 2},
            {QStringLiteral("Verde"), 310, 220, 180, 60, 16, kBranco, bgr(30, 150, 60), 1, 1},
            {QStringLiteral("Azul"), 520, 220, 180, 60, 16, kBranco, bgr(30, 70, 200), 1, 1, 2, 0,
             QStringLiteral("formas")},
        },
    };
}
