/*
 * Builds the pieces and gaps of the text exercise, each appended to its own collection. Nothing
 * here links a piece to its gap, so the caller has to fill both collections in matching order.
 */
#include "Arrastar.h"

void ColArrastar::AddNew(const Campos& c)
{
    auto a = std::make_shared<LTarrastar>();
    a->posicao = novaPosicaoObj(c);
    a->enunciado = novoEnunciado(c.enunciado, c.peso);
    a->cor = c.cor;
    a->fonte = c.fonte;
    a->selecionarclic = c.selecionarclic;
    a->tamanho = c.tamanho;
    a->Texto = c.Texto;
    anexa(std::move(a), c.sKey);
}

void ColSoltar::AddNew(const Campos& c)
{
    Add(c.Texto, c.dica, c.cor, c.fonte, c.tamanho, novaPosicaoObj(c), c.som, c.colar_errado, c.sKey);
}

std::shared_ptr<LTsoltar> ColSoltar::Add(const QString& Texto, const QString& dica, int32_t cor, const QString& fonte,
                                         int32_t tamanho, std::shared_ptr<PosicaoObj> posicao, const QString& som,
                                         uint8_t colar_errado, const QString& sKey)
{
    auto s = std::make_shared<LTsoltar>();
    // The place's indice is kept as given; later removals only lower it by 1, so it must already
    // equal the gap's position.
    s->posicao = std::move(posicao);
    s->cor = cor;
    s->dica = dica;
    s->fonte = fonte;
    s->som = som;
    s->tamanho = tamanho;
    s->Texto = Texto;
    s->colar_errado = colar_errado;
    return anexa(std::move(s), sKey);
}
