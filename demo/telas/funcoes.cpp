// The demo's screen "funcoes".
#include "DemoTela.h"

Tela telaFuncoes()
{
    // The entries in funcoes name their objects by place, counted from 1: the star is the first of
    // figuras, the red label the third of rotulos. A label inserted before the red one would shift
    // it to 4 while the entry still says 3. The second entry has no points, as hiding needs no
    // path.
    return {
        .codigo = QStringLiteral("funcoes"),
        .titulo = QStringLiteral("Funções de objetos"),
        .cor = bgr(236, 244, 228),
        .rotulos = {
            {QStringLiteral("Objetos que agem sobre objetos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Clique na estrela: ela percorre um caminho"), 60, 110, 600, 30, 13, bgr(20, 40, 110),
             0, 0, 0, 0},
            {QStringLiteral("Clique aqui e este rótulo some"), 520, 470, 260, 60, 15, kBranco, bgr(200, 30, 30), 1,
             1},
        },
        .figuras = {
            {kEstrelaDemo, 80, 200, 120, 120, 0},
        },
        .funcoes = {
            // The star travels right, down and back left; the red label hides itself.
            {1, 1, 0, 1, 1, 2.5f, 0.04f, {{420, 220}, {640, 330}, {420, 440}}},
            {3, 3, 2, 3, 3, 0.0f, 0.0f, {}},
        },
    };
}
