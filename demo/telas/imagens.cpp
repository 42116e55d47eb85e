// The demo's screen "imagens".
#include "DemoTela.h"

Tela telaImagens()
{
    // The house moves straight across, from 80, 140 to its target at 440, 140. The second exercise
    // has one target at 440, 370 and a nested list of the pieces it takes, two as the label says;
    // the second piece names no picture. Both progress values are 0 here, against 3 and 80 in
    // telaExercicios().
    return {
        .codigo = QStringLiteral("imagens"),
        .titulo = QStringLiteral("Arrastar figuras"),
        .cor = bgr(244, 236, 222),
        .rotulos = {
            {QStringLiteral("Arraste as figuras"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("1. Leve a casa até o arquivo:"), 60, 90, 400, 30, 13, bgr(20, 40, 110), 0, 0, 0, 0},
            {QStringLiteral("2. Leve as duas figuras ao arquivo que as conta:"), 60, 320, 600, 30, 13,
             bgr(20, 40, 110), 0, 0, 0, 0},
        },
        .tentativas_avancar = 0,
        .porcentagem_acertos = 0,
        .arrastarImagens = {
            {kCasaDemo, 80, 140, 440, 140, 150, 150},
        },
        .alvosN = {
            {440, 370, 150, 150, {{kFlorDemo, 80, 380, 120, 120}, {QString(), 240, 380, 120, 120}}},
        },
    };
}
