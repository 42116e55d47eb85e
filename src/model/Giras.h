#pragma once
// Rotating pictures: a picture area that shows the next of up to five pictures at each
// click; the learner stops at the picture that answers. Kind "gira" (code 12) shows them
// on a plain picture control, kind "gira_efeito" (code 13) on an effect control with its
// transition, borders and transparency. resposta is the place of the right picture in
// the object's list, which skips the authored numbers that have no picture.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

// The pictures an object cycles through, each keeping its authored number 1 to 5.
using Figuras_gira = ListaFiguras;
using Figuras_gira_efeito = ListaFiguras;

struct LTgira {
    double angulo = 0.0;
    int16_t qual_escolhi = 0; // list place of the chosen picture; 0 none yet
    int16_t clicadas = 0;     // list place of the picture shown; 0 the placeholder
    bool girada = false;      // the learner turned it while the screen is shown
    uint8_t statusobj = 0;
    // Read while empty, it holds a new empty list from then on.
    ObjetoSobDemanda<::Figuras_gira> Figuras_gira;
    std::shared_ptr<ObjEnunciado> enunciado;
    QString som;
    uint8_t borda = 0; // 0 no border, 1 a single line
    int32_t resposta = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

struct LTgira_efeito {
    double angulo = 0.0;
    int16_t qual_escolhi = 0;
    int16_t clicadas = 0;
    bool girada = false; // the learner turned it while the screen is shown
    uint8_t statusobj = 0;
    int16_t borda_central = 0; // border width of the effect control
    uint8_t fig1 = 0;          // 1: shown at once on a picture instead of the placeholder
    // Read while empty, it holds a new empty list from then on.
    ObjetoSobDemanda<::Figuras_gira_efeito> Figuras_gira_efeito;
    std::shared_ptr<PropriedadesFx> fX;
    uint8_t resposta = 0;
    std::shared_ptr<PosicaoObj> posicao;
    std::shared_ptr<ObjEnunciado> enunciado;
};

class ColGiras : public Colecao<LTgira, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        std::shared_ptr<ListaFiguras> objFig; // kept, not copied
        int32_t resposta = 0;
        uint8_t borda = 0;
        QString som;
        QString enunciado;
        float peso = 0.0f;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

class ColGirasEfeito : public Colecao<LTgira_efeito, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        std::shared_ptr<ListaFiguras> objFig; // kept, not copied
        int16_t borda = 0;                    // becomes borda_central
        uint8_t fig1 = 0;
        uint8_t resposta = 0;
        QString enunciado;
        float peso = 0.0f;
        std::shared_ptr<PropriedadesFx> efeitoFx; // kept, not copied
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};
