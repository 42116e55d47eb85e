#pragma once
// Picture drag-and-drop (kind "arrastar_imagem", code 10): pictures (LTarrastar_imagem)
// that the learner drags onto target pictures (LTsoltar_imagem, payload code 11). Source n
// belongs on target n: both collections number their items 1 to n in load order. The
// partner references are never filled.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTsoltar_imagem;

struct LTarrastar_imagem {
    uint8_t feito = 0;    // above 0: the object functions leave the pair alone
    double angulo = 0.0;  // turned by the object functions, kept between 0 and 360
    std::shared_ptr<LTsoltar_imagem> soltar;
    uint8_t statusobj = 0;
    uint8_t selecionarclic = 0; // 1: a click picks the picture up instead of a drag
    std::shared_ptr<ObjEnunciado> enunciado;
    std::shared_ptr<objFigura> imagem;
    uint8_t borda = 0;
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<PosicaoObj> posicao;
};

struct LTsoltar_imagem {
    double angulo = 0.0;
    uint8_t pendente = 0; // 1: a wrong picture was pasted onto the target
    std::shared_ptr<LTarrastar_imagem> arrastar;
    uint8_t statusobj = 0;
    uint8_t colar_errado = 0; // 1: a wrong picture is pasted anyway and the target marked pendente
    int32_t fonte_mostrada = 0; // the drag source whose picture the target shows; 0: none dropped
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<PosicaoObj> posicao;
    QString som;  // played on the right drop, or on a click when there is no hint
    QString dica; // shown when the target is clicked
    uint8_t borda = 0;
    std::shared_ptr<objFigura> imagem; // shown until a picture is dropped
};

// The AddNew arguments of the dragged pictures (here and of the many-to-one exercise).
struct CamposFonteImagem : CamposPosicao {
    QString arquivo;
    uint8_t borda = 0;
    uint8_t selecionarclic = 0;
    QString enunciado;
    float peso = 0.0f;
    std::shared_ptr<PropriedadesFx> efeitoFx; // kept, not copied
    QString sKey;
};

// A new dragged picture of type D with its own place, picture and statement and the
// given values.
template <typename D>
std::shared_ptr<D> novaFonteImagem(const CamposFonteImagem& c)
{
    auto d = std::make_shared<D>();
    d->posicao = novaPosicaoObj(c);
    d->imagem = novaFigura(c.arquivo);
    d->enunciado = novoEnunciado(c.enunciado, c.peso);
    d->fX = c.efeitoFx;
    d->borda = c.borda;
    d->selecionarclic = c.selecionarclic;
    return d;
}

class ColArrastarImagens : public Colecao<LTarrastar_imagem, RenumeraPosicao> {
public:
    using Campos = CamposFonteImagem;
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

// The AddNew arguments of the picture targets (here and of the many-to-one exercise).
struct CamposAlvoImagem : CamposPosicao {
    QString arquivo;
    uint8_t borda = 0;
    uint8_t colar_errado = 0;
    QString dica;
    QString som;
    std::shared_ptr<PropriedadesFx> efeitoFx; // kept, not copied
    QString sKey;
};

// A new picture target of type D with its own place and picture and the given values.
template <typename D>
std::shared_ptr<D> novoAlvoImagem(const CamposAlvoImagem& c)
{
    auto d = std::make_shared<D>();
    d->posicao = novaPosicaoObj(c);
    d->imagem = novaFigura(c.arquivo);
    d->fX = c.efeitoFx;
    d->borda = c.borda;
    d->colar_errado = c.colar_errado;
    d->dica = c.dica;
    d->som = c.som;
    return d;
}

class ColSoltarImagens : public Colecao<LTsoltar_imagem, RenumeraPosicao> {
public:
    using Campos = CamposAlvoImagem;
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};
