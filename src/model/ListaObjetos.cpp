/*
 * Appends entries to a screen's object list and takes one out, renumbering what stands behind it.
 */
#include "ListaObjetos.h"

#include "TiposObjeto.h"

std::shared_ptr<LTposicaoObj> ColPosicaoObj::Add(const QString& tipoobjStr, int16_t indice,
                                                 int16_t posicao, uint8_t exercicio,
                                                 bool lExisteIE, const QString& sKey)
{
    auto e = std::make_shared<LTposicaoObj>();
    e->tipoobj = TipoObjDoNome(tipoobjStr, lExisteIE);
    e->tipoobjStr = tipoobjStr;
    e->indice = indice;
    e->posicao = posicao;
    e->exercicio = exercicio;
    return anexa(std::move(e), sKey);
}

void ColPosicaoObj::removeAtual(const QString& sTipoObjAtual, int16_t nIndiceObjAtual)
{
    const int32_t total = Count();
    for (int32_t i = 1; i <= total; ++i) {
        const auto e = Item(i);
        if (e->indice != nIndiceObjAtual || e->tipoobjStr != sTipoObjAtual)
            continue;
        Remove(i);
        // After Remove the follower sits at i, so renumbering starts there, up to the reduced
        // count. With kinds A and B, removing A1 from A1, B1, A2 (posicao 1, 2, 3) leaves B1 at 1
        // and A1 at 2.
        for (int32_t j = i; j <= Count(); ++j) {
            const auto seguinte = Item(j);
            seguinte->posicao = static_cast<int16_t>(seguinte->posicao - 1);
            if (seguinte->tipoobjStr == sTipoObjAtual)
                seguinte->indice = static_cast<int16_t>(seguinte->indice - 1);
        }
        return;
    }
}
