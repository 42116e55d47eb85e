/*
 * Creates robot commands and sensor categories and appends them to their collections. Both command
 * lists share one builder, so a command has the same layout whether it belongs to a sensor
 * category or to an animation. Loosely typed arguments are converted before the builder runs, and
 * appending comes last. A category then takes hold of a command list that was filled separately.
 */
#include "Robo.h"

namespace {
// Expects values already converted to their final types, so it has no conversion that can fail.
// robo_continuo is not a parameter and stays empty in each new command.
std::shared_ptr<ObjRoboSeqCmd> novoComando(int32_t classe, int32_t indice_sequencia,
                                           uint8_t robo_servomotor, const QString& robo_direcao,
                                           int32_t robo_passo, int32_t robo_tempointer,
                                           uint8_t robo_direcao_n)
{
    auto c = std::make_shared<ObjRoboSeqCmd>();
    c->classe = classe;
    c->indice_sequencia = indice_sequencia;
    c->robo_servomotor = robo_servomotor;
    c->robo_direcao = robo_direcao;
    c->robo_passo = robo_passo;
    c->robo_tempointer = robo_tempointer;
    c->robo_direcao_n = robo_direcao_n;
    return c;
}
} // namespace

std::shared_ptr<ObjRoboSeqCmd> ComandosClasse::Add(int32_t classe, int32_t indice_sequencia,
                                                   uint8_t robo_servomotor,
                                                   const QString& robo_direcao, int32_t robo_passo,
                                                   const vb::Value& robo_tempointer,
                                                   const vb::Value& robo_direcao_n,
                                                   const QString& sKey)
{
    // Both conversions finish before a command exists. The pause is converted first, so if both
    // values are out of range the error comes from robo_tempointer. A port number of 300 fails
    // here because a Byte ends at 255.
    const int32_t tempointer = robo_tempointer.toLong();
    const uint8_t direcao_n = robo_direcao_n.toByte();
    return anexa(novoComando(classe, indice_sequencia, robo_servomotor, robo_direcao, robo_passo,
                             tempointer, direcao_n),
                 sKey);
}

// Subtracts one from each number instead of recounting: with 1, 3, 4 left after a removal, n = 2
// gives 1, 2, 3. A second call with the same n would lower them again, to 1, 1, 2.
void renumeraSequencia(ComandosClasse& colecao, int32_t n) { colecao.renumeraDesde(n); }

std::shared_ptr<ObjRoboSeqCmd> RoboSeqAni::Add(int32_t classe, int32_t indice_sequencia,
                                               uint8_t robo_servomotor, const QString& robo_direcao,
                                               int32_t robo_passo, const vb::Value& robo_tempointer,
                                               uint8_t robo_dir_n, const QString& sKey)
{
    // Only the pause needs converting, as robo_dir_n already arrives as a byte.
    const int32_t tempointer = robo_tempointer.toLong();
    return anexa(novoComando(classe, indice_sequencia, robo_servomotor, robo_direcao, robo_passo,
                             tempointer, robo_dir_n),
                 sKey);
}

std::shared_ptr<ObjRoboSensorClasses> RoboSensor::Add(int32_t classe, float minimo, float maximo,
                                                      const QString& descricao, int32_t nvezes,
                                                      const QString& som, int16_t funcao,
                                                      std::shared_ptr<::ComandosClasse> objCmdClasse,
                                                      const QString& sKey)
{
    auto c = std::make_shared<ObjRoboSensorClasses>();
    c->classe = classe;
    c->minimo = minimo;
    c->maximo = maximo;
    c->descricao = descricao;
    c->nvezes = nvezes;
    c->som = som;
    c->funcao = funcao;
    // The commands keep the classe they came with; nothing here sets it to the category's number,
    // so the caller must make them agree. Give each category its own list: removing a category
    // empties its list, which would also empty it for another category sharing it. A null pointer
    // leaves the holder empty until it is first read.
    c->ComandosClasse = std::move(objCmdClasse);
    return anexa(std::move(c), sKey);
}
