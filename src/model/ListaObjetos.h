#pragma once
// The screen's object list: one entry per row of table posicao, in show order.
#include "Colecao.h"

#include <QString>
#include <cstdint>
#include <memory>

// One entry of a screen's object list.
struct LTposicaoObj {
    QString tipoobjStr;   // kind name as the row gives it (trimmed by the loader)
    uint8_t exercicio = 0;
    int16_t posicao = 0;  // place in the screen's order
    int16_t indice = 0;   // index within its kind: position in the kind's collection
    uint8_t tipoobj = 0;  // kind code of tipoobjStr
};

class ColPosicaoObj : public Colecao<LTposicaoObj> {
public:
    void AddObj(std::shared_ptr<LTposicaoObj>) = delete;

    // Appends a new entry whose tipoobj is TipoObjDoNome(tipoobjStr, lExisteIE).
    std::shared_ptr<LTposicaoObj> Add(const QString& tipoobjStr, int16_t indice, int16_t posicao,
                                      uint8_t exercicio, bool lExisteIE,
                                      const QString& sKey = QString());

    // Removes the first entry of the current object (kind name sTipoObjAtual, index
    // nIndiceObjAtual, both compared exactly) and keeps the list in step with the removal
    // of that object from its kind's collection: every entry behind it moves up one place,
    // and the entries of the same kind get their indice lowered by 1. No match: nothing
    // changes.
    void removeAtual(const QString& sTipoObjAtual, int16_t nIndiceObjAtual);
};
