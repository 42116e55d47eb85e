// The demo's screen "exercicios".
#include "DemoTela.h"

// The questions are plain labels, while their answers sit in separate lists, tied to them only by
// position. The box for "Terra" starts at 470, just past the end of its question at 60 + 400, so a
// question that moves needs its answer moved too.
Tela telaExercicios()
{
    // The right choice is a letter: "b" is the second of the five, Brasília. The right picture is
    // a number counted from 1: 2 is kFlorDemo, the flower asked for. Each drag entry gives the
    // word's start, then its gap: "azul" starts at y 400 and belongs at 340, beside "O céu é", and
    // "verde" the reverse, so neither starts level with its gap.
    return {
        .codigo = QStringLiteral("exercicios"),
        .titulo = QStringLiteral("Exercícios"),
        .cor = bgr(236, 240, 250),
        .rotulos = {
            {QStringLiteral("Exercícios"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("1. Qual é a capital do Brasil? Clique na letra para trocar."), 60, 85, 680, 30, 13,
             bgr(20, 40, 110), 0, 0, 0, 0},
            {QStringLiteral("2. Complete: o planeta em que vivemos é a"), 60, 205, 400, 30, 13, bgr(20, 40, 110), 0,
             0, 0, 0},
            {QStringLiteral("3. Arraste cada cor para a sua lacuna:"), 60, 285, 680, 30, 13, bgr(20, 40, 110), 0, 0,
             0, 0},
            {QStringLiteral("O céu é"), 60, 340, 150, 36, 13, bgr(20, 40, 110), 0, 0, 0, 0},
            {QStringLiteral("A grama é"), 60, 400, 150, 36, 13, bgr(20, 40, 110), 0, 0, 0, 0},
            {QStringLiteral("4. Clique no quadro até achar a flor:"), 60, 490, 400, 30, 13, bgr(20, 40, 110), 0,
             0, 0, 0},
        },
        .testes = {
            {{QStringLiteral("São Paulo"), QStringLiteral("Brasília"), QStringLiteral("Rio de Janeiro"),
              QStringLiteral("Salvador"), QStringLiteral("Belo Horizonte")},
             QStringLiteral("b"), 110, 125, 400, 44},
        },
        .preenchimentos = {
            {QStringLiteral("Terra"), 470, 203, 160, 32},
        },
        .arrastar = {
            {QStringLiteral("azul"), 500, 400, 220, 340, 130, 36},
            {QStringLiteral("verde"), 500, 340, 220, 400, 130, 36},
        },
        .giras = {
            {{kCasaDemo, kFlorDemo, kEstrelaDemo}, 2, 470, 455, 100, 100},
        },
        .tentativas_avancar = 3,
        .porcentagem_acertos = 80,
    };
}
