/*
 * Places, styles and stacks the lines that join the paired items of the linking exercise.
 * linhasPar drives the drawing of a pair: it sets the pair's own line, then calls linhaAnterior or
 * linhaPrimeiro when the descriptor's flags ask for a chain or closing line. End points come from
 * the widgets' geometry at the time of the call, so the items must already be in place.
 */
#include "LinhasLiga.h"

#include "model/Liga.h"
#include "platform/forms/Shapes.h"
#include "window/controle.h"

#include <cmath>

namespace liga {

namespace {

// A half is rounded up for positive sizes: a width of 25 gives 13, where integer division would
// give 12.
int metade(int v)
{
    return static_cast<int>(std::lround(v / 2.0));
}

void atras(forms::Line& linha)
{
    linha.lower();
    linha.show();
}

} // namespace

QPoint centro(const QWidget& item)
{
    return {item.x() + metade(item.width()), item.y() + metade(item.height())};
}

QPoint pontoPrimeiro(const controle& janela)
{
    // With liga1(1) at left 10 and liga2(1) 40 wide, x is 30 whatever the width of liga1(1).
    const QWidget& primeiro = *janela.liga1[1];
    const QWidget& par = *janela.liga2[1];
    return {primeiro.x() + metade(par.width()), primeiro.y() + metade(par.height())};
}

void linhaEntre(forms::Line& linha, const QWidget& a, const QWidget& b, bool visivel)
{
    linha.setPoints(centro(a), centro(b));
    linha.lower();
    // When false, the line keeps the visibility it had; it is not hidden here.
    if (visivel)
        linha.show();
}

void copiaEstilo(forms::Line& linha, const forms::Line& modelo)
{
    linha.setBorderColor(modelo.borderColor());
    linha.setBorderWidth(modelo.borderWidth());
    linha.setBorderStyle(modelo.borderStyle());
}

void linhaAnterior(controle& janela, int i)
{
    forms::Line& linha = *janela.Linha_anterior[i];
    // Needs i of 2 or more, since i - 1 must name a pair; linhasPar checks this.
    linha.setPoints(centro(*janela.liga1[i]), centro(*janela.liga2[i - 1]));
    copiaEstilo(linha, *janela.Linha_liga[i]);
    atras(linha);
}

void linhaPrimeiro(controle& janela, int i, const QWidget& origem)
{
    forms::Line& linha = *janela.Linha_anterior[0];
    linha.setPoints(centro(origem), pontoPrimeiro(janela));
    copiaEstilo(linha, *janela.Linha_liga[i]);
    atras(linha);
}

void linhasPar(controle& janela, const LTliga1& l, int i)
{
    const bool segundoLado = l.desabilita_liga2 == 0;
    // Set even when it stays unshown, before the chain and closing lines, which take their style
    // from it.
    linhaEntre(*janela.Linha_liga[i], *janela.liga1[i], *janela.liga2[i], segundoLado);
    if (l.liga_anterior == 1 && i > 1)
        linhaAnterior(janela, i);
    if (l.liga_primeiro == 1)
        linhaPrimeiro(janela, i, segundoLado ? *janela.liga2[i] : *janela.liga1[i]);
}

} // namespace liga
