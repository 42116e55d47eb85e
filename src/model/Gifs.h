#pragma once
// Animated pictures (kind "anigif", code 19): an animated GIF with a sound, a click
// behaviour, a moving caption and a link. ColGif is a second collection type of the same
// items that the player never creates; it renumbers nothing on removal.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTgif {
    int16_t clicadas = 0;
    uint8_t status_visivel = 0; // 1 while the picture is shown
    int16_t posicao_imagem = 0;
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<objFigura> imagem; // the GIF file
    std::shared_ptr<ObjAtiva> funcaoativa;
    QString mensagem_avalia;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    QString som;
    std::shared_ptr<FuncaoObj> funcao;
    uint8_t repetir = 0;
    uint8_t autoexecutar = 0;
    int16_t velocidade = 0;
    uint8_t transparente = 0;
    std::shared_ptr<ObjLink> link;
    uint8_t sensivel_mouse = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

// The AddNew arguments of both collection types. fAtiva and objRot are stored by
// reference; voto_funcao is accepted and not stored (an animated picture has no ballot
// function).
struct CamposGif : CamposPosicao {
    QString arquivo; // imagem.arquivo
    uint8_t autoexecutar = 0;
    uint8_t repetir = 0;
    uint8_t sensivel_mouse = 0;
    uint8_t transparente = 0;
    int16_t velocidade = 0;
    int16_t avancar = 0;
    int16_t registra = 0;
    QString som;
    QString mensagem_avalia;
    uint8_t voto_funcao = 0;
    std::shared_ptr<ObjAtiva> fAtiva;
    std::shared_ptr<ObjRotuloMovel> objRot;
    QString link;
    uint8_t linkretorno = 0;
    uint8_t inicia_invisivel = 0;
    QString sKey;
};

// A new animated picture built from the AddNew arguments (6 when nIndice does not fit).
std::shared_ptr<LTgif> novoGif(const CamposGif& c);

class ColGifs : public Colecao<LTgif, RenumeraPosicao> {
public:
    using Campos = CamposGif;
    void AddNew(const Campos& c) { anexa(novoGif(c), c.sKey); }
};

class ColGif : public Colecao<LTgif> {
public:
    using Campos = CamposGif;
    void AddObj(std::shared_ptr<LTgif>) = delete;
    void AddNew(const Campos& c) { anexa(novoGif(c), c.sKey); }
};
