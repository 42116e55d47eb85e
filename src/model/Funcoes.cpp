/*
 * Creates object functions and finds the first one belonging to a given owner. The search result
 * is a 1-based position, with 0 for no match.
 */
#include "Funcoes.h"

std::shared_ptr<ObjFuncao> ColFuncao::Add(uint8_t tipoobj, int32_t indice, int16_t funcao,
                                          std::shared_ptr<Caminhamento> ColCaminho, uint8_t tipoobj_altera,
                                          int32_t indice_altera, uint8_t parar, float duracao, float temporefresh,
                                          double angulo, const QString& sKey)
{
    auto f = std::make_shared<ObjFuncao>();
    f->tipoobj = tipoobj;
    f->indice = indice;
    f->funcao = funcao;
    // Takes over the caller's reference without copying the path, so whoever still holds it sees
    // the same points.
    f->ColCaminho = std::move(ColCaminho);
    f->tipoobj_altera = tipoobj_altera;
    f->indice_altera = indice_altera;
    f->parar = parar;
    f->duracao = duracao;
    f->temporefresh = temporefresh;
    f->angulo = angulo;
    return anexa(std::move(f), sKey);
}

int16_t ColFuncao::getPosiFuncao(const vb::Value& tipoobj, const vb::Value& indice) const
{
    if (!tipoobj.isNumeric() || !indice.isNumeric())
        return 0;
    // Comparing as doubles avoids rounding: an index of 2.5 matches neither 2 nor 3.
    const double tipo = tipoobj.toDouble();
    const double ind = indice.toDouble();
    // The result is an int16_t, so the search stops at 32767; a match at position 40000 would not
    // be found.
    const int32_t total = Count() > 32767 ? 32767 : Count();
    for (int32_t i = 1; i <= total; ++i) {
        const std::shared_ptr<ObjFuncao> f = Item(i);
        if (f && double(f->tipoobj) == tipo && double(f->indice) == ind)
            return static_cast<int16_t>(i);
    }
    return 0;
}
