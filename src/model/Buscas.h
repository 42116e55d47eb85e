#pragma once
// Search boxes (kind "busca", code 30): a one-line text box whose word is searched for in
// the places of the project's screens that its flags switch on (only the value 1 does).
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTbusca {
    uint8_t statusobj = 0;
    uint8_t exibe_navegacao = 0; // 1: a match is also shown in the results window
    uint8_t busca_textos = 0;
    uint8_t busca_rotulos = 0;
    uint8_t busca_alvo = 0;
    uint8_t busca_assunto = 0;
    uint8_t busca_materia = 0;
    uint8_t busca_data = 0;
    uint8_t busca_autor = 0;
    uint8_t busca_titulo = 0;
    uint8_t busca_codigo = 0;
    int32_t cor_fundo = 0;
    int32_t tamanho = 0;
    QString fonte;
    int32_t cor = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

class ColBuscas : public Colecao<LTbusca, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        uint8_t busca_alvo = 0;
        uint8_t busca_assunto = 0;
        uint8_t busca_autor = 0;
        uint8_t busca_codigo = 0;
        uint8_t busca_data = 0;
        uint8_t busca_materia = 0;
        uint8_t busca_rotulos = 0;
        uint8_t busca_textos = 0;
        uint8_t busca_titulo = 0;
        int32_t cor = 0;
        int32_t cor_fundo = 0;
        uint8_t exibe_navegacao = 0;
        QString fonte;
        int32_t tamanho = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};
