#pragma once
// Text drag-and-drop (kind "arrastar", code 8): text pieces (LTarrastar) that the learner
// drags into gaps (LTsoltar, payload code 9). A drop is right when the piece's text equals
// the gap's Texto, so two pieces with the same text fit either gap; piece n and gap n
// share the index n on the window. The partner references are never filled.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTsoltar;

struct LTarrastar {
    std::shared_ptr<LTsoltar> soltar;
    uint8_t statusobj = 0;
    uint8_t selecionarclic = 0; // 1: a click picks the piece up instead of a drag
    std::shared_ptr<ObjEnunciado> enunciado;
    QString fonte;
    int32_t tamanho = 0;
    int32_t cor = 0;
    QString Texto;
    std::shared_ptr<PosicaoObj> posicao;
};

struct LTsoltar {
    uint8_t pendente = 0; // 1: a wrong piece was pasted into the gap
    std::shared_ptr<LTarrastar> arrastar;
    uint8_t statusobj = 0;
    uint8_t colar_errado = 0; // 1: a wrong piece is pasted anyway and the gap marked pendente
    QString som;              // played when the right piece is dropped
    std::shared_ptr<PosicaoObj> posicao;
    int32_t tamanho = 0;
    QString fonte;
    int32_t cor = 0;
    QString dica; // shown when the gap is clicked
    QString Texto; // the text that belongs in the gap
};

class ColArrastar : public Colecao<LTarrastar, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        int32_t cor = 0;
        QString fonte;
        uint8_t selecionarclic = 0;
        int32_t tamanho = 0;
        QString Texto;
        QString enunciado;
        float peso = 0.0f;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

class ColSoltar : public Colecao<LTsoltar, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        int32_t cor = 0;
        QString dica;
        QString som;
        QString fonte;
        int32_t tamanho = 0;
        QString Texto;
        uint8_t colar_errado = 0;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
    // The second constructor: a gap around a ready place, given back.
    std::shared_ptr<LTsoltar> Add(const QString& Texto, const QString& dica, int32_t cor, const QString& fonte,
                                  int32_t tamanho, std::shared_ptr<PosicaoObj> posicao, const QString& som,
                                  uint8_t colar_errado, const QString& sKey = QString());

private:
    using Colecao::AddObj; // gaps are only built by the collection
};
