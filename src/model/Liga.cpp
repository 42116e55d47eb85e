/*
 * Builds the items of both sides of a linking pair from their AddNew arguments and appends them to
 * their collections.
 */
#include "Liga.h"

namespace {
// The part of AddNew that both sides share.
template <typename D>
std::shared_ptr<D> novoItemLiga(const CamposLiga& c)
{
    auto d = std::make_shared<D>();
    // An index beyond 16 bits raises here, while the item is still a local, so no collection ever
    // holds a half-filled one.
    d->posicao = novaPosicaoObj(c);
    d->imagem = novaFigura(c.arquivo);
    d->fX = c.efeitoFx;
    d->borda = c.borda;
    d->cor_linha = c.cor_linha;
    d->espessura_linha = c.espessura_linha;
    d->estilo_linha = c.estilo_linha;
    d->liga_anterior = c.liga_anterior;
    d->liga_primeiro = c.liga_primeiro;
    d->som = c.som;
    d->associasom_obj = c.associasom_obj;
    return d;
}
} // namespace

void ColLiga1::AddNew(const Campos& c)
{
    auto d = novoItemLiga<LTliga1>(c);
    d->enunciado = novoEnunciado(c.enunciado, c.peso);
    d->clicar = c.clicar;
    d->liga_errado = c.liga_errado;
    d->desabilita_liga2 = c.desabilita_liga2;
    anexa(std::move(d), c.sKey);
}

void ColLiga2::AddNew(const Campos& c) { anexa(novoItemLiga<LTliga2>(c), c.sKey); }
