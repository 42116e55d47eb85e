// The demo's screen "ligar": three shapes in colour to be joined to their outlines.
#include "DemoTela.h"

Tela telaLigar()
{
    // Each entry pairs a shape with the outline of the same index, and that pairing is the answer.
    // The outlines are shuffled by height so that no pair lies level: the shapes at 130, 280 and
    // 430 match outlines at 430, 130 and 280.
    return {
        .codigo = QStringLiteral("ligar"),
        .titulo = QStringLiteral("Ligar"),
        .cor = bgr(250, 246, 232),
        .rotulos = {
            {QStringLiteral("Ligue as figuras"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Clique numa figura e depois no contorno dela."), 100, 75, 600, 30, 13, bgr(20, 40, 110)},
        },
        .ligas = {
            {kFormasLigaDemo.at(0), 150, 130, kContornosLigaDemo.at(0), 530, 430, 110, 110},
            {kFormasLigaDemo.at(1), 150, 280, kContornosLigaDemo.at(1), 530, 130, 110, 110},
            {kFormasLigaDemo.at(2), 150, 430, kContornosLigaDemo.at(2), 530, 280, 110, 110},
        },
    };
}
