#pragma once
// Labels (kind "rotulo", code 3): a text drawn by an effect label control, with the click
// behaviour of every active object and the settings of a robot sensor whose readings it
// shows.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"
#include "Robo.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTrotulo {
    uint8_t robo_porta = 0;         // serial port of the sensor interface
    int32_t robo_nvezesfalta = 0;   // sensor readings still missing in the current count
    int32_t robo_nvezesmax = 0;     // sensor readings required in the current count
    int32_t robo_ultimaclasse = 0;  // value category of the last reading
    uint8_t funcao_obj = 0;         // 1: an object function of the screen belongs to it
    int16_t clicadas = 0;
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<ObjAtiva> funcaoativa;
    std::shared_ptr<PropriedadeAtiva> ativa;
    ObjetoSobDemanda<RoboSensor> robosensor_obj; // created empty when read while empty
    std::shared_ptr<ObjEnunciado> enunciado;
    uint8_t robo_autoajusta = 0;
    uint8_t robo_sequencia = 0;
    int32_t robo_tempo = 0; // sensor polling interval in seconds
    uint8_t robo_sensor = 0;
    std::shared_ptr<ObjPrograma> programa;
    uint8_t voto_funcao = 0;
    QString mensagem_avalia;
    QString som;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    QString rotulo; // the label's text
    QString fonte;
    uint8_t sensivel = 0; // 1: the sound plays when the mouse comes over the label
    uint8_t Invisivel = 0;
    uint8_t Sublinhado = 0;
    uint8_t Negrito = 0;
    uint8_t italico = 0;
    float tempo_piscagem = 0.0f;
    float tempo = 0.0f;
    QString aula;
    uint8_t Mouse = 0;
    std::shared_ptr<FuncaoObj> funcao;
    int16_t estilo_fundo = 0; // BackStyle: 0 transparent, other values opaque
    int16_t estilo_letra = 0;
    QString imagem_letra;
    uint8_t imagem_visivel = 0;
    uint8_t centralizado = 0;
    int32_t cor_sombra = 0;
    int32_t cor_contorno = 0;
    int16_t espessura_fonte3d = 0;
    int32_t fonte3d = 0;
    int32_t cor_fundo_efeito = 0;
    std::shared_ptr<PropriedadesFx> fX;
    std::shared_ptr<ObjLink> link;
    std::shared_ptr<PosicaoObj> posicao;
    float tamanho = 0.0f;
    uint8_t borda = 0;
    int16_t estilo = 0;
    int32_t cor_fundo = 0;
    int32_t cor = 0;
};

class ColRotulos : public Colecao<LTrotulo, RenumeraPosicao> {
public:
    // The arguments of AddNew. The objects (objClCmd, fAtiva, objRot, efeitoFx) are stored
    // by reference; AddNew makes the label's own posicao, programa, funcao, enunciado, link
    // and ativa.
    struct Campos : CamposPosicao, CamposPrograma {
        QString rotulo;
        std::shared_ptr<RoboSensor> objClCmd;
        int16_t avancar = 0;
        int16_t registra = 0;
        uint8_t borda = 0;
        QString som;
        int32_t cor = 0;
        int32_t cor_fundo = 0;
        int32_t cor_contorno = 0;
        int32_t cor_sombra = 0;
        float tamanho = 0.0f;
        int32_t fonte3d = 0;
        vb::Value espessura_fonte3d; // converted to Integer
        uint8_t centralizado = 0;
        QString mensagem_avalia;
        uint8_t imagem_visivel = 0;
        QString imagem_letra;
        uint8_t estilo_letra = 0;
        uint8_t estilo_fundo = 0;
        uint8_t voto_funcao = 0;
        std::shared_ptr<ObjAtiva> fAtiva;
        uint8_t italico = 0;
        uint8_t Negrito = 0;
        uint8_t Sublinhado = 0;
        uint8_t Invisivel = 0;
        uint8_t sensivel = 0;
        QString fonte;
        std::shared_ptr<ObjRotuloMovel> objRot;
        QString link;
        uint8_t linkretorno = 0;
        std::shared_ptr<PropriedadesFx> efeitoFx;
        uint8_t desativado = 0;
        uint8_t funcao_ativa = 0;
        QString mensagem_desativado;
        uint8_t robo_sensor = 0;
        int32_t robo_tempo = 0;
        uint8_t robo_sequencia = 0;
        uint8_t robo_autoajusta = 0;
        int32_t nIndice_speech = 0;
        uint8_t inicia_invisivel = 0;
        uint8_t robo_porta = 0;
        QString sKey;
    };

    // Fails (6 overflow, 13 type mismatch, 457 duplicate key) without adding anything when
    // nIndice or espessura_fonte3d does not fit an Integer or the key is taken.
    void AddNew(const Campos& c);
};
