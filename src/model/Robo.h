#pragma once
// Robot data of the screen objects: the commands sent to the robot interface, the value
// categories of a label's sensor with their commands, and the command sequences of an
// animation (also the one recorded from the learner's clicks).
#include "Colecao.h"

#include <QString>
#include <cstdint>
#include <memory>

// One robot command.
struct ObjRoboSeqCmd {
    int32_t robo_tempointer = 0; // pause in ms between the characters sent
    uint8_t robo_direcao_n = 0;  // serial port number the command goes through
    QString robo_continuo;
    int32_t robo_passo = 0; // value sent as one character code
    QString robo_direcao;
    uint8_t robo_servomotor = 0; // servo below 6, else output robo_servomotor - 5
    int32_t indice_sequencia = 0;
    int32_t classe = 0;
};

// Removing a command by position lowers indice_sequencia of the commands behind it
// (renumeraSequencia).
struct RenumeraSequencia {
    template <typename T> static void aoRemover(T&) {}
    static void decrementa(ObjRoboSeqCmd& c) { --c.indice_sequencia; }
};

// The commands of one sensor category, in indice_sequencia order.
class ComandosClasse : public Colecao<ObjRoboSeqCmd, RenumeraSequencia> {
public:
    void AddObj(std::shared_ptr<ObjRoboSeqCmd>) = delete;
    // robo_tempointer is converted to Long and robo_direcao_n to Byte; a value that does
    // not fit fails with overflow (6) and nothing is added.
    std::shared_ptr<ObjRoboSeqCmd> Add(int32_t classe, int32_t indice_sequencia,
                                       uint8_t robo_servomotor, const QString& robo_direcao,
                                       int32_t robo_passo, const vb::Value& robo_tempointer,
                                       const vb::Value& robo_direcao_n,
                                       const QString& sKey = QString());
};

// Lowers indice_sequencia of the commands from position n to Count.
void renumeraSequencia(ComandosClasse& colecao, int32_t n);

// A stored command sequence of an animation, or the learner's recorded one.
class RoboSeqAni : public Colecao<ObjRoboSeqCmd> {
public:
    void AddObj(std::shared_ptr<ObjRoboSeqCmd>) = delete;
    // robo_tempointer is converted to Long (overflow 6: nothing is added).
    std::shared_ptr<ObjRoboSeqCmd> Add(int32_t classe, int32_t indice_sequencia,
                                       uint8_t robo_servomotor, const QString& robo_direcao,
                                       int32_t robo_passo, const vb::Value& robo_tempointer,
                                       uint8_t robo_dir_n, const QString& sKey = QString());
};

// One value category of a label's sensor.
struct ObjRoboSensorClasses {
    ObjetoSobDemanda<::ComandosClasse> ComandosClasse; // created empty when read while empty
    int16_t funcao = 0;
    QString som;
    int32_t nvezes = 0;
    QString descricao;
    float maximo = 0.0f;
    float minimo = 0.0f;
    int32_t classe = 0;
};

// Removing a category empties its command list first; removing by position then lowers
// classe of the categories behind it and gives their commands the new number
// (reorganizaClasses).
struct RenumeraClasses {
    static void aoRemover(ObjRoboSensorClasses& c) { c.ComandosClasse->cls(); }
    static void decrementa(ObjRoboSensorClasses& c)
    {
        --c.classe;
        for (const auto& cmd : *c.ComandosClasse)
            cmd->classe = c.classe;
    }
};

// The value categories of one label's sensor.
class RoboSensor : public Colecao<ObjRoboSensorClasses, RenumeraClasses> {
public:
    void AddObj(std::shared_ptr<ObjRoboSensorClasses>) = delete;
    // objCmdClasse becomes the category's command list (shared, not copied).
    std::shared_ptr<ObjRoboSensorClasses> Add(int32_t classe, float minimo, float maximo,
                                              const QString& descricao, int32_t nvezes,
                                              const QString& som, int16_t funcao,
                                              std::shared_ptr<ComandosClasse> objCmdClasse,
                                              const QString& sKey = QString());
    // Renumbers the categories from position n to Count.
    void reorganizaClasses(int32_t n) { renumeraDesde(n); }
};
