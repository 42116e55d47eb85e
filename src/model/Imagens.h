#pragma once
// Pictures (kind "imagem", code 1) and pictures with effects (kind "imagem_efeito",
// code 2), with the memory-game settings of a picture with effects.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

// The memory-game settings of a picture with effects: sound, back of the cards, joker
// picture and the seven card pictures.
struct PropriedadeJogoMemoria {
    QString somMemoria;
    QString imagemFundo;
    QString imagemCoringa;
    QString imagem7;
    QString imagem6;
    QString imagem5;
    QString imagem4;
    QString imagem3;
    QString imagem2;
    QString imagem1;
};

struct LTimagem {
    double angulo = 0.0; // plain pictures are not rotated
    uint8_t funcao_obj = 0;
    int16_t clicadas = 0;
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<ObjAtiva> funcaoativa;
    uint8_t voto_funcao = 0;
    std::shared_ptr<ObjLink> link;
    QString mensagem_avalia;
    std::shared_ptr<ObjEnunciado> enunciado;
    std::shared_ptr<objFigura> imagem;
    QString som;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    std::shared_ptr<FuncaoObj> funcao;
    std::shared_ptr<ObjPrograma> programa;
    std::shared_ptr<PosicaoObj> posicao;
    uint8_t borda = 0;
};

struct LTimagem_efeito {
    double angulo = 0.0; // kept between 0 and 360 by the object functions
    int32_t transparente_y = 0;
    int32_t transparente_x = 0;
    uint8_t transparente_xy = 0;
    uint8_t funcao_obj = 0;
    int16_t clicadas = 0;
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<PropriedadeJogoMemoria> jogomemoria_obj;
    uint8_t jogomemoria = 0; // 1: a click opens the memory game
    std::shared_ptr<ObjAtiva> funcaoativa;
    uint8_t voto_funcao = 0;
    QString mensagem_avalia;
    std::shared_ptr<ObjEnunciado> enunciado;
    QString som;
    QString imagem_Click;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    std::shared_ptr<objFigura> imagem;
    QString imagem_MouseMove;
    std::shared_ptr<ObjLink> link;
    uint8_t autosize = 0;
    uint8_t Mouse = 0;
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<FuncaoObj> funcao;
    std::shared_ptr<PosicaoObj> posicao;
    std::shared_ptr<ObjPrograma> programa;
    uint8_t borda = 0;
};

// The AddNew arguments the two picture kinds share. fAtiva and objRot are stored by
// reference; AddNew makes the picture's own posicao, imagem, programa, funcao, enunciado
// and link.
struct CamposImagem : CamposPosicao, CamposPrograma {
    QString arquivo; // imagem.arquivo
    int16_t avancar = 0;
    int16_t registra = 0;
    uint8_t borda = 0;
    QString som;
    QString mensagem_avalia;
    uint8_t voto_funcao = 0;
    std::shared_ptr<ObjAtiva> fAtiva;
    std::shared_ptr<ObjRotuloMovel> objRot;
    QString enunciado;
    float peso = 0.0f;
    QString link;
    uint8_t linkretorno = 0;
    int32_t nIndice_speech = 0;
    uint8_t inicia_invisivel = 0;
    QString sKey;
};

class ColImagens : public Colecao<LTimagem, RenumeraPosicao> {
public:
    using Campos = CamposImagem;
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

class ColImagensEfeitos : public Colecao<LTimagem_efeito, RenumeraPosicao> {
public:
    // efeitoFx and objJogo are stored by reference too.
    struct Campos : CamposImagem {
        uint8_t memoria = 0; // jogomemoria
        std::shared_ptr<PropriedadesFx> efeitoFx;
        uint8_t autosize = 0;
        std::shared_ptr<PropriedadeJogoMemoria> objJogo;
        uint8_t transparente_xy = 0;
        vb::Value transparente_x; // converted to Long
        vb::Value transparente_y; // converted to Long
    };
    // Fails (6, 13, 457) without adding anything.
    void AddNew(const Campos& c);
};
