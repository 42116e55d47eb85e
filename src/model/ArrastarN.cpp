/*
 * Fills the many-to-one pictures and targets, and closes gaps in the target numbers when pictures
 * go.
 */
#include "ArrastarN.h"

void ColArrastarN::AddNew(const Campos& c)
{
    const int16_t indiceObj = c.nIndiceObj.toInteger();
    auto a = novaFonteImagem<LTarrastar_n>(c);
    a->imagem_soltar = novaFigura(c.arquivo_soltar);
    a->indice_obj = indiceObj;
    a->indice_arrastar = c.nIndiceArr;
    a->orfa = c.orfa;
    anexa(std::move(a), c.sKey);
}

void ColArrastarN::RemoveIndice(int32_t nIndice) { removeIndiceValor(*this, nIndice); }

void ColArrastarN::Remove(const IndiceChave& vntIndexKey, bool lOrganiza)
{
    // Read before the removal, after which the same position may name another picture.
    const int16_t alvo = Item(vntIndexKey)->posicao->indice;
    Colecao::Remove(vntIndexKey);
    if (!lOrganiza)
        return;
    // With target numbers 1, 2, 2, 3, removing the first picture gives 1, 1, 2; removing one 2
    // renumbers nothing.
    for (const auto& a : *this) {
        if (a->posicao->indice == alvo)
            return;
    }
    reorganizaIndiceN(alvo);
}

void ColArrastarN::reorganizaIndiceN(int32_t nIndice) { reorganizaIndiceValor(*this, nIndice); }

void ColSoltarN::AddNew(const Campos& c)
{
    auto s = novoAlvoImagem<LTsoltar_n>(c);
    s->Contador = c.Contador;
    anexa(std::move(s), c.sKey);
}
