// The demo's screen "figuras".
#include "DemoTela.h"

Tela telaFiguras()
{
    // Captions belong to the pictures by position only: the house and its label both span 80 to
    // 360, and the star and its label are both centred on 580. The closing 319 chooses what the
    // click does; telaVotacao() puts 303 in the same field for its report.
    return {
        .codigo = QStringLiteral("figuras"),
        .titulo = QStringLiteral("Figuras"),
        .cor = bgr(224, 236, 246),
        .som = kMidiDemo,
        .rotulos = {
            {QStringLiteral("Figuras e uma música MIDI"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Uma casa"), 80, 470, 280, 40, 16, bgr(20, 40, 110)},
            {QStringLiteral("Uma estrela sem fundo"), 420, 470, 320, 40, 16, bgr(20, 40, 110)},
            // A click opens the drawing tool over the screen.
            {QStringLiteral("Desenhar sobre a tela"), 560, 545, 220, 36, 12, kBranco, bgr(20, 40, 110), 1, 1, 2, 0, {},
             0, 0, {}, 0, 0, 0, 319},
        },
        .figuras = {
            {kCasaDemo, 80, 150, 280, 300, 1},
            {kEstrelaDemo, 480, 170, 200, 200, 0},
        },
    };
}
