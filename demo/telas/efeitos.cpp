// The demo's screen "efeitos".
#include "DemoTela.h"

Tela telaEfeitos()
{
    // The number after the empty braces picks the effect, and the caption tells it in words: 2
    // comes from the left, 3 from the right, 6 dissolves, 7 grows from the centre. Change both
    // together. The four bars are 60 high and start 90 apart, from 150 to 420.
    return {
        .codigo = QStringLiteral("efeitos"),
        .titulo = QStringLiteral("Rótulos com efeitos"),
        .cor = bgr(40, 24, 64),
        .som = kMp3Demo,
        .rotulos = {
            {QStringLiteral("Rótulos com efeitos"), 100, 40, 600, 50, 24, kBranco, 0, 0, 1, 2, 0, {}, 1, 800},
            {QStringLiteral("Surge da esquerda"), 100, 150, 600, 60, 20, kBranco, bgr(200, 30, 30), 1, 1, 2, 0, {}, 2,
             900},
            {QStringLiteral("Surge da direita"), 100, 240, 600, 60, 20, kBranco, bgr(30, 150, 60), 1, 1, 2, 0, {}, 3,
             900},
            {QStringLiteral("Dissolve-se"), 100, 330, 600, 60, 20, kBranco, bgr(30, 70, 200), 1, 1, 2, 0, {}, 6, 900},
            {QStringLiteral("Cresce do centro"), 100, 420, 600, 60, 20, bgr(40, 24, 64), kAmarelo, 1, 1, 2, 0, {}, 7,
             900},
        },
    };
}
