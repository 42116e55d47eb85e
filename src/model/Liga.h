#pragma once
// Linking pairs: first-side pictures (LTliga1, kind "liga1", code 15) that the learner
// joins to their partners on the second side (LTliga2, payload code 16) by a line. Item n
// of each side forms pair n; the partner references are never filled. The first side
// also carries the pair's line style, its linking rules and the pair's state.
#include "Colecao.h"
#include "Imagens.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTliga2;

struct LTliga1 {
    uint8_t desabilita_liga2 = 0; // not 0: the second side of the pair is not shown
    uint8_t associasom_obj = 0;   // 1: a link ending here plays this item's own sound
    double angulo = 0.0;          // turned by the object functions
    // Read while empty, it holds a new empty picture-with-effects descriptor from then on.
    ObjetoSobDemanda<::LTimagem_efeito> LTimagem_efeito;
    int16_t liga_ponto_feito = 0; // 1: the pair is linked right
    int16_t indice_errado = 0;    // the second-side item it was wrongly linked to; 0 none
    uint8_t pendente = 0;         // 1: a wrong link stays drawn
    // In a lesson of counts only, the partner of the first wrong link counted for the item on
    // a screen whose line goes on after a wrong link; 0 none. Held across leaving the screen,
    // as no answer row keeps it.
    int16_t tentativa_errada = 0;
    std::shared_ptr<LTliga2> liga2;
    uint8_t statusobj = 0;
    uint8_t clicar = 0;
    uint8_t liga_errado = 0;
    std::shared_ptr<ObjEnunciado> enunciado;
    QString som;
    std::shared_ptr<objFigura> imagem;
    int16_t estilo_linha = 0;
    int16_t espessura_linha = 0;
    int32_t cor_linha = 0;
    uint8_t liga_primeiro = 0; // 1: a line runs from this pair back to pair 1
    uint8_t liga_anterior = 0; // 1: the item is also joined to the second side of pair n-1
    std::shared_ptr<PropriedadesFx> fX;
    uint8_t borda = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

// A wrong link the screen gave back as it was given while its line went on: it was counted
// when it was made, and stands; no check counts it again.
inline bool ligacaoContadaNaHora(const LTliga1& l)
{
    return l.pendente == 1 && l.indice_errado == 0 && l.tentativa_errada > 0;
}

struct LTliga2 {
    uint8_t associasom_obj = 0; // 1: a line started here plays this item's own sound
    double angulo = 0.0;
    int16_t indice_errado = 0;
    uint8_t pendente = 0;
    std::shared_ptr<LTliga1> liga1;
    uint8_t statusobj = 0;
    int16_t estilo_linha = 0;
    int16_t espessura_linha = 0;
    int32_t cor_linha = 0;
    uint8_t liga_primeiro = 0;
    uint8_t liga_anterior = 0;
    std::shared_ptr<PropriedadesFx> fX;
    QString som;
    std::shared_ptr<PosicaoObj> posicao;
    uint8_t borda = 0;
    std::shared_ptr<objFigura> imagem;
};

// The AddNew arguments both sides share.
struct CamposLiga : CamposPosicao {
    QString arquivo;
    uint8_t borda = 0;
    int32_t cor_linha = 0;
    int16_t espessura_linha = 0;
    int16_t estilo_linha = 0;
    uint8_t liga_anterior = 0;
    uint8_t liga_primeiro = 0;
    QString som;
    std::shared_ptr<PropriedadesFx> efeitoFx; // kept, not copied
    uint8_t associasom_obj = 0;
    QString sKey;
};

class ColLiga1 : public Colecao<LTliga1, RenumeraPosicao> {
public:
    struct Campos : CamposLiga {
        uint8_t clicar = 0;
        uint8_t liga_errado = 0;
        QString enunciado;
        float peso = 0.0f;
        uint8_t desabilita_liga2 = 0;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

class ColLiga2 : public Colecao<LTliga2, RenumeraPosicao> {
public:
    using Campos = CamposLiga;
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};
