#pragma once
// The exercises the learner types into: the fill-in blank (kind "preenchimento", code 4),
// a one-line field whose text is compared with its accepted answers, and the essay box
// (kind "dissertativa", code 20), a rich-text box whose content is the answer.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

// One accepted answer of a blank and its number in the list, from 1.
struct ObjTexto {
    QString Texto;
    uint8_t posicao = 0;
};

// The accepted answers of a blank; an empty text is a free slot. Remove renumbers
// nothing: an answer keeps its number.
class OpcaoPreenche : public Colecao<ObjTexto> {
public:
    // Appends a new answer (under sKey when not empty; 457 for a key already present) and
    // gives it back.
    std::shared_ptr<ObjTexto> Add(uint8_t posicao, const QString& Texto, const QString& sKey = QString());
};

struct LTpreenchimento {
    uint8_t italico = 0;
    uint8_t Negrito = 0;
    uint8_t transparente = 0;
    uint8_t statusobj = 0;
    // Read while empty, it holds a new empty list from then on.
    ObjetoSobDemanda<::OpcaoPreenche> OpcaoPreenche;
    std::shared_ptr<ObjEnunciado> enunciado; // not filled
    QString fonte;
    int32_t caixa = 0;         // 0: letter case does not count in the check
    int32_t maximo = 0;        // most characters taken; 0 or less: no limit
    uint8_t ignora_branco = 0; // 1: spaces do not count in the check
    int16_t estilo_borda = 0;  // 0 a single-line border, else none
    int32_t cor_fundo = 0;
    std::shared_ptr<PosicaoObj> posicao;
    int32_t tamanho = 0;
    QString cor; // the text colour as the decimal digits of its number
};

class ColPreenchimentos : public Colecao<LTpreenchimento, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        std::shared_ptr<::OpcaoPreenche> alternativa; // kept, not copied
        int32_t tamanho = 0;
        int32_t cor = 0;
        int32_t cor_fundo = 0;
        int16_t estilo_borda = 0;
        QString fonte;
        uint8_t ignora_branco = 0;
        int32_t maximo = 0;
        int32_t caixa = 0;
        uint8_t transparente = 0;
        uint8_t Negrito = 0;
        uint8_t italico = 0;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

struct LTdissertativa {
    uint8_t transparente = 0;
    uint8_t statusobj = 0;
    int16_t barrarolamento = 0; // the rich-text box's scroll bars
    uint8_t borda = 0;          // the rich-text box's border style
    int32_t cor_fundo = 0;
    std::shared_ptr<ObjEnunciado> enunciado; // not filled
    std::shared_ptr<PosicaoObj> posicao;
};

class ColDissertativas : public Colecao<LTdissertativa, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        int16_t barra = 0;
        int32_t cor_fundo = 0;
        uint8_t borda = 0;
        uint8_t transparente = 0;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};
