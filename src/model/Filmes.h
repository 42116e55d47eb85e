#pragma once
// Films: film buttons that open a film window ("filme", code 5), films played on the
// screen ("filme_tela", code 6) and media-player films ("filme_wmp", code 31). Both
// on-screen kinds use LTfilme_tela, each in its own ColFilmesTela of the level.
// LT_filme_wmp and ColFilmesWmp are complete types that the player never fills.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTfilme {
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    int32_t alturaf = 0; // film window, twips
    int32_t larguraf = 0;
    int32_t esquerdaf = 0;
    int32_t topof = 0;
    std::shared_ptr<PosicaoObj> posicao;
    int32_t tamanho = 0;
    QString fonte;
    int32_t cor = 0;
    std::shared_ptr<objFigura> imagem; // picture on the button
    QString Filme;                     // film file played in the film window
    QString titulo;                    // caption of the button
};

// What a film on the screen carries, the same for LTfilme_tela and LT_filme_wmp.
struct PropriedadesFilmeTela {
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<ObjAtiva> funcaoativa;
    uint8_t voto_funcao = 0;
    QString mensagem_avalia;
    uint8_t filme_anterior = 0; // 1: starts when the film before it ends
    std::shared_ptr<ObjEnunciado> enunciado;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    QString filme_tela; // film file
    uint8_t Invisivel = 0;
    std::shared_ptr<ObjLink> link;
    uint8_t apagar_ao_encerrar = 0;
    uint8_t sensivel_mouse = 0;
    uint8_t tipo = 0; // VideoType of the on-screen film control
    uint8_t silencio = 0;
    uint8_t Mouse = 0;
    int32_t paleta = 0;
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<FuncaoObj> funcao;
    uint8_t repetir = 0;
    uint8_t autoexecutar = 0;
    uint8_t borda = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

struct LTfilme_tela : PropriedadesFilmeTela {
    // Run-time fields that no loader fills.
    int16_t status = 0; // 1 reopened or started under the mouse, 3 played to its end
    uint8_t paroump3 = 0;
    uint8_t jatocou = 0;
    uint8_t funcao_obj = 0;
    int16_t clicadas = 0;
    uint8_t tipo_obj = 0;
};

struct LT_filme_wmp : PropriedadesFilmeTela {};

class ColFilmes : public Colecao<LTfilme, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        QString arquivo; // Filme
        QString imagem;  // imagem.arquivo
        int32_t cor = 0;
        QString fonte;
        int32_t tamanho = 0;
        QString titulo;
        int32_t topof = 0;
        int32_t esquerdaf = 0;
        int32_t alturaf = 0;
        int32_t larguraf = 0;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

class ColFilmesTela : public Colecao<LTfilme_tela, RenumeraPosicao> {
public:
    // fAtiva, objRot and efeitoFx are stored by reference; AddNew makes the film's own
    // posicao, funcao, enunciado and link.
    struct Campos : CamposPosicao {
        QString filme_tela;
        uint8_t autoexecutar = 0;
        int16_t avancar = 0;
        int16_t registra = 0;
        uint8_t borda = 0;
        QString mensagem_avalia;
        uint8_t filme_anterior = 0;
        uint8_t Invisivel = 0;
        uint8_t Mouse = 0;
        uint8_t paleta = 0; // widened to the Long property
        uint8_t repetir = 0;
        uint8_t sensivel_mouse = 0;
        uint8_t silencio = 0;
        uint8_t tipo = 0;
        uint8_t voto_funcao = 0;
        std::shared_ptr<ObjAtiva> fAtiva;
        std::shared_ptr<ObjRotuloMovel> objRot;
        QString enunciado;
        float peso = 0.0f;
        QString link;
        uint8_t linkretorno = 0;
        std::shared_ptr<PropriedadesFx> efeitoFx;
        int32_t nIndice_speech = 0;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

class ColFilmesWmp : public Colecao<LT_filme_wmp> {
public:
    // A new film with the given values; the helper objects are taken ready-made and stored
    // by reference.
    std::shared_ptr<LT_filme_wmp> Add(const LT_filme_wmp& valores, const QString& sKey = QString());
};
