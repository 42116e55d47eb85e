#pragma once
// Animations (kind "animacao", code 14): frames shown one after another while the object
// moves along a path of points; also used as three-picture buttons, vote options with a
// counter and robot triggers.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"
#include "Robo.h"

#include <QString>
#include <cstdint>
#include <memory>

class QImage;

// One frame.
struct ObjFiguraAnima {
    std::shared_ptr<QImage> figura; // the loaded picture (empty when the file is missing)
    QString arquivo;
    uint8_t posicao = 0; // frame number
};

// The frames of one animation, in frame-number order.
class FigurasAnim : public Colecao<ObjFiguraAnima> {
public:
    void AddObj(std::shared_ptr<ObjFiguraAnima>) = delete;
    std::shared_ptr<ObjFiguraAnima> Add(uint8_t posicao, const QString& arquivo,
                                        std::shared_ptr<QImage> figura,
                                        const QString& sKey = QString());
};

// One point of a path.
struct AnimCaminho {
    int32_t Y = 0;
    int32_t X = 0;
    int32_t cam_indice = 0; // the point's number within its path
};

// The path of an animation: its points in the order they were added.
class Caminhamento : public Colecao<AnimCaminho> {
public:
    void AddObj(std::shared_ptr<AnimCaminho>) = delete;
    std::shared_ptr<AnimCaminho> Add(int32_t cam_indice, int32_t X, int32_t Y,
                                     const QString& sKey = QString());
};

struct LTanimacao {
    int32_t robo_tempointer = 0; // pause in ms between the characters of the robot command
    double angulo = 0.0;
    uint8_t funcao_obj = 0;
    uint8_t inicializado = 0;
    uint8_t finalizado = 0;
    int16_t clicadas = 0;
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    ObjetoSobDemanda<::Caminhamento> Caminhamento; // created empty when read while empty
    uint8_t borda = 0;
    ObjetoSobDemanda<::FigurasAnim> FigurasAnim; // created empty when read while empty
    ObjetoSobDemanda<::RoboSeqAni> RoboSeqAni;   // created empty when read while empty
    std::shared_ptr<ObjAtiva> funcaoativa;
    std::shared_ptr<PosicaoObj> posicao;
    uint8_t visivelaoexecutar = 0;
    uint8_t avancaraoencerrar = 0;
    uint8_t Invisivel = 0;
    uint8_t anima_anterior = 0;
    std::shared_ptr<PropriedadeAtiva> ativa;
    uint8_t interrompe = 0;
    int32_t ciclos = 0;
    float temporefresh = 0.0f; // seconds between two movement steps
    float duracao = 0.0f;      // seconds to travel the whole path
    uint8_t voto_funcao = 0;
    int32_t robo_intervalo = 0;
    uint8_t robo_acao = 0; // 2 single command, 3 stored sequence, 4 learner's sequence
    uint8_t robo_armazena = 0;
    int32_t robo_passo = 0;
    uint8_t robo_direcao = 0;
    uint8_t robo_servomotor = 0;
    QString mensagem_avalia;
    QString mensagem_contador;
    QString Nome_contador;
    uint8_t ativa_contador = 0;
    int32_t Contador = 0;
    uint8_t looping = 0;
    float tempoframe = 0.0f; // seconds each frame stays
    std::shared_ptr<ObjEnunciado> enunciado;
    QString som;
    int16_t tempos_3 = 0; // 1: three-picture button
    uint8_t autoexecutar = 0;
    uint8_t autosize = 0;
    uint8_t sensivel_mouse = 0;
    std::shared_ptr<ObjLink> link;
    std::shared_ptr<FuncaoObj> funcao;
    std::shared_ptr<ObjRotuloMovel> rotulo_movel_obj;
    std::shared_ptr<ObjPrograma> programa;
    std::shared_ptr<PropriedadesFx> fX;
};

class ColAnimas : public Colecao<LTanimacao, RenumeraPosicao> {
public:
    // The frames, path, robot sequence and the objects fAtiva, objRot and efeitoFx are
    // stored by reference; AddNew makes the animation's own ativa, posicao, programa,
    // funcao, enunciado and link.
    struct Campos : CamposPosicao, CamposPrograma {
        std::shared_ptr<::FigurasAnim> objFig;
        std::shared_ptr<::Caminhamento> objCam;
        std::shared_ptr<::RoboSeqAni> objCmd;
        int16_t avancar = 0;
        int16_t registra = 0;
        uint8_t anima_anterior = 0;
        QString som;
        QString mensagem_avalia;
        uint8_t autoexecutar = 0;
        uint8_t avancaraoencerrar = 0;
        uint8_t voto_funcao = 0;
        std::shared_ptr<ObjAtiva> fAtiva;
        uint8_t ativa_contador = 0;
        std::shared_ptr<ObjRotuloMovel> objRot;
        QString enunciado;
        float peso = 0.0f;
        QString link;
        uint8_t linkretorno = 0;
        int32_t ciclos = 0;
        int32_t Contador = 0;
        float duracao = 0.0f;
        uint8_t Invisivel = 0;
        uint8_t looping = 0;
        QString mensagem_contador;
        QString Nome_contador;
        uint8_t robo_acao = 0;
        uint8_t robo_armazena = 0;
        uint8_t robo_direcao = 0;
        int32_t robo_intervalo = 0;
        int32_t robo_passo = 0;
        uint8_t robo_servomotor = 0;
        int16_t robo_tempointer = 0; // widened with sign to the Long property
        uint8_t sensivel_mouse = 0;
        float tempoframe = 0.0f;
        float temporefresh = 0.0f;
        int16_t tempos_3 = 0;
        uint8_t visivelaoexecutar = 0;
        std::shared_ptr<PropriedadesFx> efeitoFx;
        uint8_t autosize = 0;
        uint8_t interrompe = 0;
        uint8_t desativado = 0;
        uint8_t funcaoativa = 0;
        QString mensagem_desativado;
        uint8_t borda = 0;
        int32_t nIndice_speech = 0;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    // After a successful AddNew the caller's objFig holds no object: the new animation
    // holds the frames. A failure (6, 457) adds nothing and leaves the arguments alone.
    void AddNew(Campos& c);
};
