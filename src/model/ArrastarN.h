#pragma once
// Many-to-one drag-and-drop (kind "arrastar_n", code 23): pictures (LTarrastar_n) that the
// learner drags onto common targets (LTsoltar_n, payload code 24), several onto each.
// Target n is item n of ColSoltarN. A picture's posicao.indice names its target, not its
// own position, so ColArrastarN renumbers by value: when a target's group is gone, the
// pictures of the later targets move down one target number. A picture whose orfa is not
// 0 belongs to no target.
#include "ArrastarImagens.h"
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTarrastar_n {
    double angulo = 0.0;
    uint8_t pendente = 0; // 1: pasted onto a wrong target that takes wrong drops
    uint8_t statusobj = 0;
    uint8_t orfa = 0;     // not 0: a distractor, right on no target
    std::shared_ptr<objFigura> imagem_soltar; // shown on the target after a right drop
    int16_t indice_arrastar = 0; // its position in ColArrastarN and its control's index
    int16_t indice_obj = 0;      // its number within its target's group
    std::shared_ptr<objFigura> imagem;
    uint8_t borda = 0;
    uint8_t selecionarclic = 0; // 1: a click picks the picture up instead of a drag
    std::shared_ptr<PosicaoObj> posicao; // indice: the number of its target
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<ObjEnunciado> enunciado;
};

struct LTsoltar_n {
    double angulo = 0.0;
    int32_t total = 0; // pictures on the target while the screen is shown
    std::shared_ptr<LTarrastar_n> arrastar_n;
    uint8_t statusobj = 0;
    uint8_t Contador = 0;     // not 0: the mouse over the target shows "Total = " and total
    uint8_t colar_errado = 0; // 1: a wrong picture is taken anyway and marked pendente
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<PosicaoObj> posicao;
    QString som;
    QString dica;
    uint8_t borda = 0;
    std::shared_ptr<objFigura> imagem;
};

class ColArrastarN : public Colecao<LTarrastar_n> {
public:
    struct Campos : CamposFonteImagem { // nIndice: the target's number, a 16-bit value
        vb::Value nIndiceObj;           // converted to a 16-bit value (a Null fails with 94)
        int16_t nIndiceArr = 0;
        QString arquivo_soltar;
        uint8_t orfa = 0;
    };
    // Fails (6, 13, 94, 457) without adding anything.
    void AddNew(const Campos& c);

    // Removes every picture of target nIndice, then closes the gap in the target numbers.
    void RemoveIndice(int32_t nIndice);
    // Removes one picture; with lOrganiza, when no picture of its target is left, closes
    // the gap in the target numbers. A bad position or key fails before anything changes.
    void Remove(const IndiceChave& vntIndexKey, bool lOrganiza);
    // Lowers by 1 the target number of every picture of a target after nIndice.
    void reorganizaIndiceN(int32_t nIndice);
};

class ColSoltarN : public Colecao<LTsoltar_n, RenumeraPosicao> {
public:
    struct Campos : CamposAlvoImagem {
        uint8_t Contador = 0;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};
