// The demo's screen "dicas".
#include "DemoTela.h"

Tela telaDicas()
{
    // The text after the two zeros is the hint, and the number behind it picks the form: 0 for the
    // tip beside the label, 1 for the balloon, which alone goes on with two more numbers, 220 and
    // 110.
    return {
        .codigo = QStringLiteral("dicas"),
        .titulo = QStringLiteral("Dicas sob o mouse"),
        .cor = bgr(236, 232, 250),
        .rotulos = {
            {QStringLiteral("Passe o mouse sobre os rótulos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Uma dica"), 100, 200, 200, 60, 18, kBranco, bgr(90, 60, 160), 1, 1, 2, 0, {}, 0, 0,
             QStringLiteral("A dica aparece junto do rótulo"), 0},
            {QStringLiteral("Um balão"), 380, 160, 160, 60, 18, kBranco, bgr(30, 120, 140), 1, 1, 2, 0, {}, 0, 0,
             QStringLiteral("Um balão aponta para o rótulo"), 1, 220, 110},
        },
    };
}
