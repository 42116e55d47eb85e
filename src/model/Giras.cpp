/*
 * Builds the two kinds of rotating picture, making position and statement anew but keeping the
 * caller's picture list, and appends the finished object last.
 */
#include "Giras.h"

void ColGiras::AddNew(const Campos& c)
{
    auto g = std::make_shared<LTgira>();
    g->posicao = novaPosicaoObj(c);
    g->enunciado = novoEnunciado(c.enunciado, c.peso);
    // The list is shared, so pictures added to it later also appear in this object.
    g->Figuras_gira = c.objFig;
    g->borda = c.borda;
    g->som = c.som;
    g->resposta = c.resposta;
    anexa(std::move(g), c.sKey);
}

void ColGirasEfeito::AddNew(const Campos& c)
{
    auto g = std::make_shared<LTgira_efeito>();
    g->posicao = novaPosicaoObj(c);
    g->enunciado = novoEnunciado(c.enunciado, c.peso);
    g->Figuras_gira_efeito = c.objFig;
    g->fX = c.efeitoFx;
    g->borda_central = c.borda;
    g->fig1 = c.fig1;
    g->resposta = c.resposta;
    anexa(std::move(g), c.sKey);
}
